/*
 * Checks the money and plant growth worked out in one go for an interval, against hand-computed
 * sums and against playing the same interval frame by frame. Shape sets up a single farm and
 * Products runs the inner calculation on it, returning the products sold. The other tests go
 * through CalculateMoneyEarned, which takes the interval as given, or CalculateSilosMoneyEarned,
 * which first cuts it to what the silos hold. These calls write the grown plants back to the
 * farms, so a test that compares two runs has to reset the plants in between.
 */
#include <gtest/gtest.h>

#include <random>

#include "GameHarness.h"

using namespace gametest;

namespace {

// One farm set by hand: k = 2 products per plant a minute, a transport of
// `cap` products a minute and g plants a second.
class MoneyWhileAwayTest : public GameHarness {
protected:
    FarmModel& Shape(double plants, double cap, double plantsPerSecond, double maxPlants = 50) {
        FarmModel& f = Farm(0);
        f.SetPlants(plants);
        f.vehicleCapacity = cap;
        f.truckCapacity = 1000;
        // The model holds growth per minute, so 0.5 plants a second is stored as 30.
        f.plantsIncreasePerMin = plantsPerSecond * 60;
        f.maxPlants = maxPlants;
        return f;
    }
    double Products(FarmModel& f, int seconds) {
        // The growth state starts from the farm's plants and is advanced by the call. It is copied
        // back afterwards so that tests can read the final plants from the farm.
        FarmSystem::AwayGrowth state{f.plants(), 0};
        const double before = Model().totalProductSold;
        farmSystem.InternalCalculateMoneyEarned(f, clock.now, clock.now + seconds, state);
        f.SetPlants(state.plants);
        // The total keeps counting across calls, so the difference is what this call alone sold.
        return Model().totalProductSold - before;
    }
};

}  // namespace

TEST_F(MoneyWhileAwayTest, AnEmptyFarmGrowsToTheTransportLimitThenSellsAtIt) {
    Start();
    FarmModel& f = Shape(0, 20, 0.5);  // the transport limits from S = 10 plants
    // Growing for 20 s: 10 x 9 / 2 / 0.5 = 90 plant-seconds, then 10 x 80: W = 890.
    EXPECT_NEAR(Products(f, 100), 890.0 * 2 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(f.plants(), 50);  // min(0 + 50, 50)
}

TEST_F(MoneyWhileAwayTest, AFarmAtTheTransportLimitSellsWhatTheTransportTakes) {
    Start();
    FarmModel& f = Shape(20, 20, 0);
    EXPECT_NEAR(Products(f, 100), 10.0 * 100 * 2 / 60, 1e-9);  // S x T x k / 60
    // A transport that is not a whole number of plants' products: it still takes only its own.
    Shape(20, 25, 0);
    // The limit is 25 / 2 = 12.5 plants. Rounding it down to 12 would sell 24 products in the
    // minute instead of 25.
    EXPECT_NEAR(Products(f, 60), 25, 1e-9);
}

TEST_F(MoneyWhileAwayTest, WithoutGrowthTheFarmSellsItsWholePlants) {
    Start();
    FarmModel& f = Shape(7.9, 1000, 0);
    EXPECT_NEAR(Products(f, 30), 7 * 2 * 30 / 60.0, 1e-9);
    // The fraction is dropped from the stored plants too, not just from the sale.
    EXPECT_DOUBLE_EQ(f.plants(), 7);
}

TEST_F(MoneyWhileAwayTest, TheMoneyIsTheProductsAtTheFruitValueWithTheSeedBonus) {
    Start();
    FarmModel& f = Shape(30, 60, 0);  // 60 products a minute
    f.fruitValue = 3;
    Model().infinitySeeds = 50;  // x (1 + 50 x 0.02)
    const double money = farmSystem.CalculateMoneyEarned(f, clock.now, clock.now + 60);
    // 60 products in the minute, at 3 each, doubled by the seeds: 360.
    EXPECT_NEAR(money, 60 * 3 * 2.0, 1e-4);
    EXPECT_NEAR(Model().totalProductSold, 60, 1e-9);
}

TEST_F(MoneyWhileAwayTest, AnEmptyOrReversedIntervalPaysNothingAndChangesNothing) {
    Start();
    FarmModel& f = Shape(10.5, 60, 1);
    EXPECT_DOUBLE_EQ(farmSystem.CalculateMoneyEarned(clock.now, clock.now), 0);
    EXPECT_DOUBLE_EQ(farmSystem.CalculateMoneyEarned(clock.now, clock.now - 5), 0);
    EXPECT_DOUBLE_EQ(farmSystem.CalculateSilosMoneyEarned(clock.now, clock.now - 5), 0);
    // The half plant survives, so an interval without length returns before plants are rounded or
    // written back.
    EXPECT_DOUBLE_EQ(f.plants(), 10.5);
    EXPECT_DOUBLE_EQ(Model().totalProductSold, 0);
}

TEST_F(MoneyWhileAwayTest, TheSilosCapTheIntervalAndThePlantsGrowOnlyOverIt) {
    Start();
    // The huge transport and the room for 1000 plants keep growth as the one thing that changes
    // with the interval.
    FarmModel& f = Shape(0, 1e6, 0.01, 1000);
    Model().silos.silos = 1;  // 3600 s
    const double capped = farmSystem.CalculateSilosMoneyEarned(clock.now, clock.now + 7200);
    // 0.01 x 3600 = 36 plants; growing over the full 7200 s would give 72.
    EXPECT_DOUBLE_EQ(f.plants(), 36);
    f.SetPlants(0);
    EXPECT_DOUBLE_EQ(capped, farmSystem.CalculateMoneyEarned(clock.now, clock.now + 3600));

    f.SetPlants(0);
    // The increase counts for each silo: 2 x (3600 + 1800) = 10800.
    Model().siloDurationIncrease = 1800;  // and two silos: 10800 s hold the whole two hours
    Model().silos.silos = 2;
    farmSystem.CalculateSilosMoneyEarned(clock.now, clock.now + 7200);
    EXPECT_DOUBLE_EQ(f.plants(), 72);
}

TEST_F(MoneyWhileAwayTest, EachPartOfTheIntervalIsPaidAtTheFactorInForceDuringIt) {
    Start();
    Shape(30, 60, 0);  // a product a second
    // The three end times split the interval at 50 and 80 s. The booster factors add up and the
    // video then multiplies their sum: 6 x 2 = 12 in the first part, where adding the video as
    // well would give 8.
    SetBoosterEnd(eBoosterId::BOLT_4, clock.now + 50);
    Model().finishVideoPowerUpTimestamp = clock.now + 80;  // x 2
    SetBoosterEnd(eBoosterId::BOLT_2, clock.now + 500);  // ends after the interval
    // [0, 50): (2 + 4) x 2; [50, 80): 2 x 2; [80, 100): 2.
    EXPECT_NEAR(farmSystem.CalculateMoneyEarned(clock.now, clock.now + 100), 50 * 12 + 30 * 4 + 20 * 2, 1e-6);
}

TEST_F(MoneyWhileAwayTest, CuttingTheIntervalCarriesThePlantsAndTheirGrowth) {
    // With a factor of 1 the booster's end still cuts the interval but leaves the pay rate alone,
    // so cut and whole runs must agree.
    data.boosters.insert_or_assign("BOLT_2", TestBooster(eBoosterId::BOLT_2, 0.5f, 3600));  // a factor of 1
    Start();
    Shape(0, 1e6, 0.3, 1000);
    const double whole = farmSystem.CalculateMoneyEarned(clock.now, clock.now + 1000);
    const double grown = Farm(0).plants();
    Farm(0).SetPlants(0);
    // At the cut there are 0.3 x 333 = 99.9 plants. The fraction has to carry over: going on from
    // 99 would end at 299.1 instead of 300.
    SetBoosterEnd(eBoosterId::BOLT_2, clock.now + 333);
    Model().finishVideoPowerUpTimestamp = 0;
    const double cut = farmSystem.CalculateMoneyEarned(clock.now, clock.now + 1000);
    EXPECT_DOUBLE_EQ(grown, 300);
    EXPECT_DOUBLE_EQ(Farm(0).plants(), 300);
    EXPECT_NEAR(cut, whole, whole * 1e-12);
}

TEST_F(MoneyWhileAwayTest, TheTimeMachinePaysItsDurationLikeBeingAwayWithUnlimitedSilos) {
    Start({TestSaveFarm({1}, {0}, {0}, 20), TestSaveFarm({0}, {0}, {0}, 5)});
    // Enough silos that the hour is not shortened.
    Model().silos.silos = 100;
    const double away = farmSystem.CalculateSilosMoneyEarned(clock.now, clock.now + 3600);
    const double awayPlants = Farm(0).plants();
    // Both farms go back to their saved plants, since the first call has grown them.
    Farm(0).SetPlants(20);
    Farm(1).SetPlants(5);
    // No silos at all, which shows that CalculateMoneyEarned does not look at them.
    Model().silos.silos = 0;
    EXPECT_DOUBLE_EQ(farmSystem.CalculateMoneyEarned(clock.now, clock.now + 3600), away);
    EXPECT_DOUBLE_EQ(Farm(0).plants(), awayPlants);
}

// Money while away over an interval equals stepping the frames of the same
// interval (no taps, no away-only growth, silos that hold it all), across
// random farms, boosters and intervals.
TEST_F(MoneyWhileAwayTest, TheClosedFormMatchesSteppingTheFrames) {
    AddResearch(TestResearch("GROWTH", eResearchType::PLANTS_INCR_PER_MIN, 1, 1, 200));
    AddResearch(TestResearch("FRUITS", eResearchType::FRUITS_MULT, 1, 0.1, 10));
    AddResearch(TestResearch("ROBOTS", eResearchType::VEHICLE_CAPACITY_MULT, 1, 0.25, 10));
    Start();
    // A fixed seed repeats the same sequence in each run with the same standard library.
    std::mt19937 random(20240611);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto levels = [&](int count) {
        std::vector<int> l;
        for (int i = 0; i < count; ++i) l.push_back(uniform(-1, 1));
        // The first entry is raised to at least 0, so the list is never made up of -1 alone.
        l[0] = std::max(l[0], 0);
        return l;
    };

    for (int round = 0; round < 24; ++round) {
        const int start = 1'000'000 + uniform(0, 1000);
        const int seconds = uniform(60, 3600);
        SaveModel save = SaveModel::CreateStarterSave(SaveType::Normal);
        save.farms->clear();
        for (int i = uniform(1, 3); i > 0; --i) {
            SaveFarmModel farm = TestSaveFarm(levels(uniform(1, 3)), levels(uniform(1, 3)), levels(uniform(1, 2)));
            farm.level = uniform(0, 3);
            farm.plants = uniform(0, 60);
            farm.researchLevels = std::map<std::string, int>{
                {"GROWTH", uniform(0, 120)}, {"FRUITS", uniform(0, 5)}, {"ROBOTS", uniform(0, 4)}};
            save.farms->push_back(farm);
        }
        // Ten silos of 3600 s outlast the longest interval drawn, one hour, so the silo limit
        // never shortens the closed form.
        save.silos = 10;
        save.infinitySeeds = uniform(0, 100);
        // Ends range from 100 s before the start to 100 s after the finish, so a booster may be
        // over already, stop midway or last throughout.
        for (eBoosterId id : {eBoosterId::BOLT_2, eBoosterId::BOLT_4, eBoosterId::EVENT_100})
            if (uniform(0, 1)) (*save.boosterEndTimestamps)[id] = start + uniform(-100, seconds + 100);
        save.finishVideoPowerUpTimestamp = uniform(0, 1) ? start + uniform(-100, seconds + 100) : 0;
        const std::string text = json.SerializeObject(save);

        // Both runs change the model and Play moves the clock, so each one starts from the same
        // text and the same time.
        auto fresh = [&] {
            auto copy = json.DeserializeObject<SaveModel>(text);
            game->LoadSaveModel(*copy);
            clock.now = start;
        };
        fresh();
        const double closed = farmSystem.CalculateSilosMoneyEarned(start, start + seconds);
        fresh();
        // Sixty frames for each second.
        Play(seconds * 60);
        // The whole balance is compared, so the save has to start without money.
        const double stepped = Model().currentMoney;
        // Frames approximate the closed form, so half a percent is allowed: 5 on 1000. The small
        // floor keeps the tolerance above zero when nothing is earned.
        EXPECT_NEAR(stepped, closed, std::max(closed * 0.005, 1e-9))
            << "round " << round << " over " << seconds << " s: " << text;
    }
}
