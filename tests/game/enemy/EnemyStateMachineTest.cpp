// A mob's two state machines and the state-machine framework.
#include "MobFixture.h"
#include "units/enemy/states/EnemyDieState.h"
#include "units/enemy/states/EnemyFifthPhaseState.h"
#include "units/enemy/states/StateConstants.h"

namespace sg::test {
namespace {

using EnemyStateMachineTest = MobFixture;

// Ordinary mobs and bosses start alike; the difference is the phase list, with one phase for the
// ordinary mob and four for the boss.
TEST_F(EnemyStateMachineTest, LoadedMobsIdleInTheirFirstPhase) {
    Enemy& ordinary = MakeMob(Kind(MobType::GraySpider, 20));
    Enemy& boss = MakeMob(std::make_shared<BossEnemyData>(Kind(MobType::ForestBoss, 300), 20, 1));
    for (Enemy* mob : {&ordinary, &boss}) {
        EnemyBehaviour& behaviour = *mob->EnemyBehaviour();
        EXPECT_EQ(behaviour.GeneralStateMachine()->CurrentState()->StateName(), "IDLE_STATE");
        // The general machine has a current state without any list: the two are set independently.
        EXPECT_TRUE(behaviour.GeneralStateMachine()->States().empty());
        EXPECT_EQ(behaviour.PhaseStateMachine()->CurrentState()->StateName(), "FIRST_PHASE_STATE");
    }
    EXPECT_EQ(ordinary.EnemyBehaviour()->PhaseStateMachine()->States().size(), 1u);

    const auto& phases = boss.EnemyBehaviour()->PhaseStateMachine()->States();
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_EQ(phases[3]->StateName(), "FOURTH_PHASE_STATE");
    // Compares objects, not names: the starting state is a separate instance of the first phase.
    // After NextState() the current state is the list's own second object.
    EXPECT_NE(phases[0], boss.EnemyBehaviour()->PhaseStateMachine()->CurrentState());
    for (const auto& phase : phases) EXPECT_NE(dynamic_cast<IPhaseState*>(phase.get()), nullptr);

    // Stepping finds the first phase by name and walks the boss through its list.
    boss.EnemyBehaviour()->PhaseStateMachine()->NextState();
    EXPECT_EQ(boss.EnemyBehaviour()->PhaseStateMachine()->CurrentState(), phases[1]);
    EXPECT_TRUE(StateConstants::GetEnemyPhaseStates(nullptr).empty());
}

// Writes its enters and exits to a borrowed log, which must outlive the state.
struct Recording : State {
    std::string name;
    std::vector<std::string>* log;
    Recording(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    std::string_view StateName() const override { return name; }
    void Enter() override { log->push_back("enter " + name); }
    void Exit() override { log->push_back("exit " + name); }
};

// Follows the order through a shared log: the first change has nothing to exit, while the second
// exits A before it enters B.
TEST_F(EnemyStateMachineTest, ChangeStateExitsTheOldStateOnlyWhenThereIsOne) {
    std::vector<std::string> log;
    StateMachine machine;
    machine.ChangeState(std::make_shared<Recording>("A", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
    machine.ChangeState(std::make_shared<Recording>("B", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));

    machine.Initialize(std::vector<std::shared_ptr<State>>{std::make_shared<Recording>("X", &log)});
    // Initializing without a list keeps the earlier one, so the single state stays.
    machine.Initialize(std::nullopt);
    EXPECT_EQ(machine.States().size(), 1u);

    Enemy& mob = MakeMob(Kind(MobType::Wisp, 10));
    EnemyStateMachine& general = *mob.EnemyBehaviour()->GeneralStateMachine();
    // The setters do not check the kind: an ordinary Wisp accepts the boss's death state.
    general.SetForestBossDieState();
    EXPECT_EQ(general.CurrentState()->StateName(), "FOREST_BOSS_DIE_STATE");
    EXPECT_NE(dynamic_cast<EnemyDieState*>(general.CurrentState().get()), nullptr);
    // The fifth phase is set directly; even the boss's list ends at the fourth.
    mob.EnemyBehaviour()->PhaseStateMachine()->SetFifthState();
    EXPECT_EQ(mob.EnemyBehaviour()->PhaseStateMachine()->CurrentState()->StateName(),
              "FIFTH_PHASE_STATE");
}

}  // namespace
}  // namespace sg::test
