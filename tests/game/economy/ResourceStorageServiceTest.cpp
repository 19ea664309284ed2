// The gold storage: whole amounts for purchases, multiplied kill gold, spending below zero,
// the change notification and the multiplier changes of run effects.
#include <limits>

#include "EconomyFixture.h"

namespace sg::test {
namespace {

using Storage = EconomyTest;

// Exercises the gold storage through the fixture's real gold asset and in-memory save. Purchases
// are judged by the whole part of the amount, while changes act on the fractional record, with the
// multiplier applied only on request. The change notification follows calls that change an amount,
// not those that change the multiplier.
TEST_F(Storage, PurchasesSeeTheWholeAmountOnly) {
    struct Case {
        float gold;
        std::int32_t price;
        bool enough;
        float amount;
    };
    // The fraction is cut toward zero: 99.7 counts as 99, and -3.5 as -3, which still covers a
    // price of -3 where rounding down to -4 would not. An amount beyond the integer range is held
    // at its maximum.
    const Case cases[] = {
        {99.7f, 100, false, 99},
        {99.7f, 99, true, 99},
        {0, 0, true, 0},
        {-3.5f, -3, true, -3},
        {1e20f, 2000000000, true, static_cast<float>(INT32_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // MakeStorage appends a Gold record, so the one from the previous case has to go first.
        save.resources.resourcesSaveDatas->clear();
        auto& storage = MakeStorage(c.gold);
        EXPECT_EQ(storage.CheckResourcesIsEnough(ResourceType::Gold, c.price), c.enough);
        EXPECT_EQ(storage.GetResourceAmount(ResourceType::Gold), c.amount);
    }
}

TEST_F(Storage, WithoutAGoldAssetNothingIsEnoughAndThereIsNoAmount) {
    auto& storage = MakeStorage(500, /*withGold=*/false);
    // Even a price of 0 is refused, unlike an existing asset with 0 gold, which can pay it.
    EXPECT_FALSE(storage.CheckResourcesIsEnough(ResourceType::Gold, 0));
    // The optional tells an absent asset from an empty one; GetResourceAmount gives 0 for both.
    EXPECT_FALSE(storage.FindResourceAmount(ResourceType::Gold).has_value());
    EXPECT_EQ(storage.GetResourceAmount(ResourceType::Gold), 0);
    int changes = 0;
    storage.GoldAmountChanged().Add(this, &changes, [&changes] { ++changes; });
    storage.ChangeResourceAmount(ResourceType::Gold, 10, false);
    EXPECT_EQ(changes, 1) << "the change is announced even though no asset took it";
    EXPECT_EQ(StoredGold(), 500);
}

TEST_F(Storage, KillGoldTakesTheMultiplierSpendingDoesNotAndEveryChangeIsAnnounced) {
    auto& storage = MakeStorage(50);
    EXPECT_EQ(ResourceStorageService::Instance(), &storage);
    EXPECT_EQ(storage.GoldAmountChanged().Count(), 1u) << "starts with its empty handler";
    int changes = 0;
    storage.GoldAmountChanged().Add(this, &changes, [&changes] { ++changes; });

    storage.ChangeMultiplyValueOnResource(ResourceType::Gold, 0.5f);
    EXPECT_TRUE(journal.Has("[RESOURCES]:</color> Multiply Value for Gold changed on 0.5"));
    EXPECT_EQ(changes, 0) << "a multiplier change is not a change of gold";

    // 10 gold at a multiplier of 0.5 add 15, so 50 becomes 65. Spending 100 passes false and takes
    // exactly 100.
    storage.ChangeResourceAmount(ResourceType::Gold, 10, true);
    EXPECT_FLOAT_EQ(StoredGold(), 65);
    storage.ChangeResourceAmount(ResourceType::Gold, -100, false);
    EXPECT_FLOAT_EQ(StoredGold(), -35) << "the storage never refuses: callers check first";
    EXPECT_EQ(changes, 2);
    // At -35 even a price of 0 is out of reach.
    EXPECT_FALSE(storage.CheckResourcesIsEnough(ResourceType::Gold, 0));

    // The effect ends: minus its share, rounded like the plus was.
    storage.ChangeMultiplyValueOnResource(ResourceType::Gold, -0.5f);
    EXPECT_EQ(gold->MultiplyValue(), 0);
    // Starts from 0 again, so the result is the rounded step itself; rounding halves up would give
    // 0.13.
    storage.ChangeMultiplyValueOnResource(ResourceType::Gold, 0.125f);
    EXPECT_FLOAT_EQ(gold->MultiplyValue(), 0.12f) << "0.125 rounds half to even";

    // The static instance must be cleared along with its object, or later callers would get a
    // dangling pointer.
    storage.Object().GetWorld().Destroy(&storage.Object());
    world.Step();
    EXPECT_EQ(ResourceStorageService::Instance(), nullptr);
}

}  // namespace
}  // namespace sg::test
