/*
 * Checks the order in which an AI entity leaves, enters and updates its states. Two traced states
 * write to one shared string, and the tests drive the entity by keys, frames and time, then
 * compare the string or the current key.
 */
#include <gtest/gtest.h>

#include "ai/ai_entity.h"
#include "support/test_runtime.h"

namespace soccer::test {
namespace {

constexpr auto kFirst = AIStateKey::T_防守, kSecond = AIStateKey::T_进攻;

// Writes +name on entry, =name on re-entry, -name on exit and its name at every frame.
struct Traced : AIStateMachineBase {
  Traced(std::string& trace, std::string name) : trace(trace), name(std::move(name)) {}

  void Enter(AIStateKey, Ref<AIEntity> host, const std::any&) override {
    trace += "+" + name;
    // The entry is written before the handover, so the trace shows the true order. By default the
    // key is None, which the host ignores, and the state stays.
    host->TranslateState(handsOverTo);
  }
  void ReEnter(Ref<AIEntity>, const std::any&) override { trace += "=" + name; }
  void Exit(Ref<AIEntity>, const std::any&) override { trace += "-" + name; }
  void LateUpdate() override { trace += name; }

  std::string& trace;
  std::string name;
  AIStateKey handsOverTo = AIStateKey::None;
};

class Machine : public testing::Test {
 protected:
  Machine() {
    host->AddStateMachine(kFirst, std::make_unique<Traced>(trace, "a"));
    host->AddStateMachine(kSecond, std::make_unique<Traced>(trace, "b"));
  }

  // Declared first and so destroyed last, because the states keep a reference to it.
  std::string trace;
  TestRuntime runtime;
  Ref<AIEntity> host = Object::Create("AI")->AddComponent<AIEntity>();
};

TEST_F(Machine, LeavesEntersReentersAndIgnoresUnknownKeys) {
  // The key is taken already, so the first state stays; the frame that follows writes nothing, as
  // no state is active.
  host->AddStateMachine(kFirst, std::make_unique<Traced>(trace, "latecomer"));
  runtime.RunFrames(1);
  for (const auto key : {kFirst, kFirst, AIStateKey::P_回防, AIStateKey::None, kSecond}) {
    host->TranslateState(key);
  }
  runtime.RunFrames(2);
  EXPECT_EQ(trace, "+a=a-a+bbb");
}

TEST_F(Machine, AStateMayHandOverWhileEntering) {
  static_cast<Traced&>(*host->dicStateMachine.at(kFirst)).handsOverTo = kSecond;
  host->TranslateState(kFirst);
  // The first state is left while its Enter is still running.
  EXPECT_EQ(trace, "+a-a+b");
  EXPECT_EQ(host->currentStateKey, kSecond);
}

TEST_F(Machine, ADelayedTransitionOutlastsLaterOnes) {
  host->TranslateStateDelay(kFirst, 0.5f);
  host->TranslateState(kSecond);
  // At 0.4 s the delay of 0.5 s is still pending; at 0.6 s it has fired despite the direct change.
  runtime.Run(0.4);
  EXPECT_EQ(host->currentStateKey, kSecond);
  runtime.Run(0.2);
  EXPECT_EQ(host->currentStateKey, kFirst);
}

}  // namespace
}  // namespace soccer::test
