/*
 * Registers a global GoogleTest environment during static initialisation, so the hook that turns
 * missing-service reports into test failures is in place before the first test runs.
 */
#include "support/MissingServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace bellhop::test {

// ADD_FAILURE is non-fatal: the test runs on, so one run can report several missing services.
void FailOnMissingService(std::string_view message) { ADD_FAILURE() << "missing service: " << message; }

namespace {

class MissingServiceEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { ServiceRegistry::SetMissingHook(&FailOnMissingService); }
    void TearDown() override { ServiceRegistry::SetMissingHook({}); }
};

// GoogleTest owns registered environments.
[[maybe_unused]] ::testing::Environment* const kMissingServices =
    ::testing::AddGlobalTestEnvironment(std::make_unique<MissingServiceEnvironment>().release());

}  // namespace
}  // namespace bellhop::test
