// The connectivity probe against a loopback HTTP server of the test's own, the
// no-internet screen's retry, and the addresses the game may open.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameComponents.h"
#include "economy/DataManager.h"
#include "meta/InternetManager.h"
#include "meta/NoInternetView.h"
#include "meta/SupportLinks.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "screens/GlobalUIManager.h"
#include "screens/SoftLoadingView.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// Answers /ok with 200 and anything else with 404; /stall reads the request and never answers.
class LoopbackHttp {
public:
    // Listens on the loopback address only. If a step of the setup fails, the port stays 0 and no
    // thread is started, which is what Up() reports; tests assert it before using the server.
    LoopbackHttp() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide;
        // getsockname then tells which one it was.
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        // Written before the thread starts and not changed afterwards, so it can be read without
        // the lock.
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttp() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Shutting the listener down makes the blocked accept fail, which ends Serve. The thread
        // is not joinable if the constructor returned early.
        if (thread_.joinable()) thread_.join();
        // Only after the join, because the serving thread adds to this list without a lock.
        for (int client : stalled_) ::close(client);
    }

    bool Up() const { return port_ != 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Returns a copy made under the lock, as the serving thread may be appending at the same time.
    std::vector<std::string> RequestLines() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Runs on the server's own thread and handles one connection after another until accept fails.
    void Serve() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request can arrive in pieces, so reading goes on until the blank line that ends
            // the headers, or until the client closes or the read fails.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                // Recorded before the answer is sent, so a test that has seen the answer also
                // finds the request line.
                std::lock_guard lock(mutex_);
                requests_.push_back(line);
            }
            // The spaces on both sides match the whole path within a line such as "HEAD /stall
            // HTTP/1.1". The socket is kept open, so the client sees neither an answer nor a close
            // and has to run into its own timeout.
            if (line.find(" /stall ") != std::string::npos) {
                stalled_.push_back(client);
                continue;
            }
            const bool ok = line.find(" /ok ") != std::string::npos;
            // Both answers declare an empty body and a closing connection, so the client has
            // nothing more to wait for. MSG_NOSIGNAL on the send keeps a client that has already
            // gone from ending the test process with SIGPIPE.
            const std::string answer = ok ? "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                          : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::vector<int> stalled_;
    // Mutable so that the const RequestLines can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

// Fixture with a real probe over a real socket. The probe switch is static, so it is shared by the
// whole process: SetUp turns it on and TearDown turns it off again for the tests that follow.
class ConnectivityTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        RegisterAllComponents();
        InternetManager::SetProbeAllowed(true);
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        ServiceSettings& settings = ServiceSettingsOf(*world);
        settings.netCheckTimeoutSeconds = 0.3;  // the stalling case ends quickly
        settings.internetCheckingInterval = 0;  // only the checks a test asks for
        settings.offline = false;
    }
    void TearDown() override {
        world.reset();
        InternetManager::SetProbeAllowed(false);
    }

    // Creates the manager on first use. A derived fixture can set the pointer beforehand, and
    // Check then works on that scene's own manager.
    InternetManager& Manager() {
        if (internet == nullptr) internet = world->CreateObject("Internet")->AddComponent<InternetManager>();
        return *internet;
    }

    // Steps frames until the check answers (the probe's thread runs meanwhile); nullopt if it never does.
    std::optional<bool> Check() {
        std::optional<bool> answer;
        Manager().CheckNetConnection([&answer](bool reachable) { answer = reachable; });
        // The answer has to come from a later world step, not from within the request.
        EXPECT_FALSE(answer.has_value()) << "answered inside the call that asked";
        // Game time moves by a sixtieth of a second per step, but the probe needs real time, hence
        // the sleep. 3000 rounds give it at least three real seconds, ten times the 0.3 second
        // timeout.
        for (int i = 0; i < 3000 && !answer; ++i) {
            world->Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }

    test::SavedGameEnvironment env;
    std::unique_ptr<World> world;
    InternetManager* internet = nullptr;
};

TEST_F(ConnectivityTest, OnlyA200FromTheProbeAddressCountsAsConnected) {
    LoopbackHttp server;
    ASSERT_TRUE(server.Up());
    struct Case {
        const char* path;
        bool connected;
    };
    // The second /ok shows that failures leave nothing behind: the same manager reports a
    // connection again.
    for (const Case& c : {Case{"/ok", true}, Case{"/missing", false}, Case{"/stall", false}, Case{"/ok", true}}) {
        // The address is read for each check, so it can change without a new manager.
        ServiceSettingsOf(*world).netCheckURL = server.Url(c.path);
        const std::optional<bool> answer = Check();
        ASSERT_TRUE(answer.has_value()) << c.path << " never answered";
        EXPECT_EQ(*answer, c.connected) << c.path;
        // The status getter has to agree with the answer just given to the callback.
        EXPECT_EQ(Manager().GetInternetStatus(), c.connected) << c.path;
    }
    for (const std::string& line : server.RequestLines()) EXPECT_TRUE(line.starts_with("HEAD ")) << line;
    // One request for each check, the stalled one included: no retries and no checks on a timer.
    EXPECT_EQ(server.RequestLines().size(), 4u);
}

TEST_F(ConnectivityTest, AskersDuringACheckShareItsAnswerAndRestoreWaitsOnlyForSuccess) {
    LoopbackHttp server;
    ASSERT_TRUE(server.Up());
    ServiceSettingsOf(*world).netCheckURL = server.Url("/missing");
    int restored = 0;
    // This form takes no result and is called on success only. No frame is stepped before Check
    // asks as well, so the first check is still running and both share it.
    Manager().CheckNetConnection([&restored] { ++restored; });
    ASSERT_EQ(Check(), std::optional<bool>(false));
    EXPECT_EQ(restored, 0) << "a failed check never calls back the restore form";
    EXPECT_EQ(server.RequestLines().size(), 1u) << "the second asker waited for the first check";

    ServiceSettingsOf(*world).netCheckURL = server.Url("/ok");
    Manager().CheckNetConnection([&restored] { ++restored; });
    ASSERT_EQ(Check(), std::optional<bool>(true));
    // Exactly 1 also shows that the callback from the failed check was dropped; had it been kept
    // for the next success, the count would be 2.
    EXPECT_EQ(restored, 1);
}

TEST_F(ConnectivityTest, OfflineAndRunsWithoutTheProbeAnswerNoConnectionOnTheNextFrame) {
    LoopbackHttp server;
    ASSERT_TRUE(server.Up());
    // This address would answer 200, so a false result can only come from the two switches tested
    // below.
    ServiceSettingsOf(*world).netCheckURL = server.Url("/ok");
    ServiceSettingsOf(*world).offline = true;
    EXPECT_EQ(Check(), std::optional<bool>(false));
    ServiceSettingsOf(*world).offline = false;
    InternetManager::SetProbeAllowed(false);
    EXPECT_EQ(Check(), std::optional<bool>(false));
    EXPECT_TRUE(server.RequestLines().empty()) << "nothing reached the network";
}

TEST_F(ConnectivityTest, AManagerGoneWithACheckInFlightIsNeverCalledBack) {
    LoopbackHttp server;
    ASSERT_TRUE(server.Up());
    // A stalled request keeps the check open while the manager is destroyed.
    ServiceSettingsOf(*world).netCheckURL = server.Url("/stall");
    bool called = false;
    Manager().CheckNetConnection([&called](bool) { called = true; });
    Manager().Owner()->Destroy();
    // 60 frames are one second of game time, in which a late answer would have a chance to arrive.
    for (int i = 0; i < 60; ++i) world->Step(Frame);
    EXPECT_FALSE(called);
}

// The shipped screens every scene shares, over a DataManager, as a scene has them.
class NoInternetScreenTest : public ConnectivityTest {
protected:
    void SetUp() override {
        ConnectivityTest::SetUp();
        world->CreateObject("DataManager")->AddComponent<DataManager>();
        world->CreateObject("EventSystem")->AddComponent<EventSystem>();
        ASSERT_NE(world->Instantiate("Screens/GlobalUI"), nullptr);
        world->Step(Frame);
        // Points the base fixture at the scene's manager, so Manager() does not create a second
        // one.
        internet = world->Services().Require<InternetManager>("NoInternetScreenTest");
        const GlobalUIManager* global = world->Services().Require<GlobalUIManager>("NoInternetScreenTest");
        view = global->GetView<NoInternetView>();
        soft = global->GetView<SoftLoadingView>();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use both
        // views without checking them.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(soft, nullptr);
    }
    // Advances by roughly the given game time, sleeping between frames so the probe's thread gets
    // on. Run(Frame) is a single frame.
    void Run(double seconds) {
        for (double done = 0; done < seconds; done += Frame) {
            world->Step(Frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Presses through the pointer at the button's place on the screen instead of calling its
    // handler, so the view must be showing and open to input.
    void PressRetry() {
        GameObject* retry = view->retryButton->Owner();
        test::Press(*world, test::ScreenCentre(*retry), [&] { world->Step(Frame); });
    }

    NoInternetView* view = nullptr;
    SoftLoadingView* soft = nullptr;
};

TEST_F(NoInternetScreenTest, RetryChecksBehindTheSoftLoadingPopupAndClosesOnlyOnceConnected) {
    LoopbackHttp server;
    ASSERT_TRUE(server.Up());
    ServiceSettingsOf(*world).netCheckURL = server.Url("/missing");
    view->ShowView();
    // Gives the show animation time to end before the button is pressed.
    Run(0.5);

    PressRetry();
    EXPECT_TRUE(view->IsChecking());
    EXPECT_TRUE(soft->IsActive());
    for (int i = 0; i < 3000 && view->IsChecking(); ++i) Run(Frame);
    // The answer ends the check, but the popup still needs some frames to finish its show and then
    // hide.
    Run(0.5);
    EXPECT_TRUE(view->IsActive()) << "still offline: the screen stays";
    EXPECT_FALSE(soft->IsActive()) << "the popup went although its show was still running when the answer came";

    ServiceSettingsOf(*world).netCheckURL = server.Url("/ok");
    // The screen was never closed, so this is a second try on the same view, now with an address
    // that answers 200.
    PressRetry();
    for (int i = 0; i < 3000 && view->IsChecking(); ++i) Run(Frame);
    Run(0.5);
    EXPECT_FALSE(view->IsActive());
    EXPECT_FALSE(soft->IsActive());
}

TEST_F(NoInternetScreenTest, ASoftLoadingHideDuringItsShowIsKeptAndAppliedWhenTheShowEnds) {
    soft->ShowView(std::string("Checking Connection..."));
    // The case depends on the hide falling inside the show animation, so this is asserted first.
    ASSERT_TRUE(soft->IsAnimationInProgress());
    soft->HideView();
    EXPECT_TRUE(soft->IsHidePending());
    Run(1.0);
    EXPECT_FALSE(soft->IsActive());
    EXPECT_FALSE(soft->IsSpinning());
    EXPECT_TRUE(BaseView::ViewsInProgress(*world).empty()) << "input is free again";

    // A show after a kept hide is a new show: the old hide does not take it down.
    soft->ShowView(std::string("Checking Connection..."));
    soft->HideView();
    // The last call wins: show, hide, show leaves the popup up once the animations are over.
    soft->ShowView(std::string("Checking Connection..."));
    Run(1.0);
    EXPECT_TRUE(soft->IsActive());
}

TEST(OpenUrl, OnlyHttpsAndMailtoAddressesAreHandedOnAndTheMailSubjectIsEscaped) {
    std::vector<std::string> opened;
    // The opener is shared by the whole process and this one refers to a local list, so the
    // previous one is kept and put back at the end.
    UrlOpener previous = SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Besides other schemes, the list has an https address with nothing after the scheme, one with
    // a space in it, and one where https appears but not at the start.
    for (const char* refused : {"http://bellhop.example/", "file:///etc/passwd", "javascript:alert(1)", "https://",
                                "https://bellhop.example/a b", "xdg-open https://x", ""}) {
        EXPECT_FALSE(OpenUrl(refused)) << refused;
    }
    EXPECT_TRUE(OpenUrl("https://bellhop.example/privacy"));
    EXPECT_TRUE(OpenUrl("mailto:support@bellhop.example"));
    // The exact list shows that refused addresses did not reach the opener at all, beyond OpenUrl
    // returning false.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://bellhop.example/privacy", "mailto:support@bellhop.example"}));

    ServiceSettings settings;
    settings.supportMail = "support@bellhop.example";
    // Spaces become %20 and the ampersand %26. Left as it is, the ampersand would end the subject
    // and start a new field of the mailto query.
    settings.supportSubject = "Query about level 3 & more";
    EXPECT_EQ(SupportMailUrl(settings),
              "mailto:support@bellhop.example?subject=Query%20about%20level%203%20%26%20more");
    settings.supportSubject = "Query";
    EXPECT_EQ(SupportMailUrl(settings), "mailto:support@bellhop.example?subject=Query");
    SetUrlOpener(std::move(previous));
}

}  // namespace
}  // namespace bellhop
