#pragma once
// The receptionist: the worker behind the desk. Taps on the desk and on the
// service counters queue walks for it (a bounded list, numbered on the
// stations' badges); where it arrives it acts through the handler for the
// station's kind: it serves a counter's front guest for the counter's work
// time, or triggers a relay. At the desk it has no handler: it stands there,
// and the desk serves its front guest on the next tap.
//
// Authored fields (component "ReceptionistController"), besides the character ones:
//   settingDirection: facing at initialisation and reset (1 right, -1 left)
//   imaginePopup: path to the object of its thought bubble, an IThoughtBubble (default: the first one under it)
//   singleTimer: path to the object of its work timer, an IWorkTimer (default: the first one under it)
//   originalSpeed: walking speed without boosters (default: speed)
//   maxPathSize: most pending walks accepted
//   nodeHandlers: { "<NodeType>": { "kind": "<handler class>", ...fields }, ... }
//     (default: ProcessNode -> ReceptionistProcessNodeHandler, BroadcastNode -> ReceptionistBroadcastNodeHandler)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "floor/characters/BaseNodeHandler.h"
#include "floor/characters/CharacterController.h"
#include "floor/stations/NodeType.h"

namespace bellhop {

class IWorkTimer;
class ReceptionistAnimationController;
class IThoughtBubble;

class ReceptionistController : public CharacterController {
public:
    using NodeHandler = BaseNodeHandler<ReceptionistController>;

    // The puzzled pause: walking resumes after the first, the next walk starts after the second.
    static constexpr double QuestionMarkSeconds = 1.34;
    static constexpr float QuestionMarkWait = 1.35f;

    ReceptionistController();
    ~ReceptionistController() override;

    // Fields, in declaration order.
    int settingDirection = -1;
    Handle<Component> imaginePopup;  // its IThoughtBubble
    Handle<Component> singleTimer;   // an IWorkTimer
    float originalSpeed = 0.0f;
    int maxPathSize = 3;
    std::map<NodeType, std::unique_ptr<NodeHandler>> nodeHandlers;
    Handle<BaseNode> currentNode;  // last station arrived at
    Handle<ReceptionistAnimationController> receptionistAnimationController;
    RoutineHandle workSequence;

    BaseNode* CurrentNode() const;
    void SetCurrentNode(BaseNode* node);
    ReceptionistAnimationController* GetReceptionistAnimationController() const;
    IWorkTimer* WorkTimer() const;
    NodeHandler* GetHandler(NodeType nodeType) const;
    template <typename T>
    T* GetNodeHelper(NodeType nodeType) const {
        return dynamic_cast<T*>(GetHandler(nodeType));
    }

    // Nothing to do here: a puzzled look (with `picture` in the bubble when
    // given); returns the arrival wait.
    float SetQuestionMarkAnimation(BaseNode* station, std::string_view picture);
    // Stops walking, works `workTime` seconds, runs onWorkFinish, walks on.
    void StartWork(float workTime, std::function<void()> onWorkFinish);
    bool IsWorking() const;
    void ShowTimer(float time);
    void StopWorking();
    // The desk asked for a check-in with every room taken.
    void OnNoRoomAvailable();
    // Speed for the level: doubled while the boots booster is on.
    void OnGameStart();
    // The plain arrival (idle while walking is allowed), for handlers.
    float BaseOnPathEnd(BaseNode* station);

    // Overrides of the character.
    void Init() override;
    void SetNode(BaseNode* station) override;
    float OnPathEnd(BaseNode* station) override;
    void Reset() override;
    void OnLevelWin() override;

    static void DeclareFields(Fields<ReceptionistController>& fields);

protected:
    void Awake() override;
    // The start hook.
    void Start() override;
    void OnDestroy() override;

private:
    void ApplySettingDirection();
    Routine WaitForWork(float wait, std::function<void()> action);
    Routine QuestionMarkPause(Handle<BaseNode> station);
    bool listening_ = false;
};

}  // namespace bellhop
