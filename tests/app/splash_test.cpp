// The splash picture's animation as the player sees it frame by frame: the logo drops onto its
// place and stays there, the rays glow up with the drop and keep the glow they had on the last
// frame before the landing, and the title then fades in to full.
#include "app/SplashManager.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ui.h"
#include "support/TestWorld.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Seen {
    float logoY, rays, title;
};

TEST(Splash, TheLogoLandsOnItsPlaceAndTheRaysKeepTheGlowOfTheFrameBefore) {
    testing_support::TestWorld tw;
    engine::Node& root = tw->sceneRoot().AddChild("Splash");
    engine::Node& logo = root.AddChild("Logo");
    constexpr float kRestY = 120;
    logo.rect().anchoredPosition.y = kRestY;
    auto& splash = root.AddComponent<SplashAnimation>();
    splash.logo = &logo.rect();
    splash.rays = &root.AddChild("Rays").AddComponent<engine::FadeGroup>();
    splash.title = &root.AddChild("Title").AddComponent<engine::FadeGroup>();
    splash.rays->alpha = 0;
    splash.title->alpha = 0;

    std::vector<Seen> seen;
    for (int i = 0; i < 90; ++i) { // 1.5 s: the drop and the title, before the load is due
        tw.Frames(1);
        seen.push_back({logo.rect().anchoredPosition.y, splash.rays->alpha, splash.title->alpha});
    }
    std::size_t landed = 0;
    while (landed < seen.size() && seen[landed].logoY != kRestY) {
        ++landed;
    }
    ASSERT_GT(landed, 10u) << "the logo never dropped";
    ASSERT_LT(landed, seen.size()) << "the logo never landed";
    for (std::size_t i = 1; i < landed; ++i) {
        EXPECT_LT(seen[i].logoY, seen[i - 1].logoY) << "frame " << i;
        EXPECT_GT(seen[i].rays, seen[i - 1].rays) << "frame " << i;
        // The rays glow as far as the logo has come down.
        EXPECT_NEAR(seen[i].rays, 1 - (seen[i].logoY - kRestY) / splash.dropHeight, 1e-3f)
            << "frame " << i;
    }
    const float glow = seen[landed - 1].rays;
    EXPECT_LT(glow, 1.0f);
    for (std::size_t i = landed; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].logoY, kRestY) << "frame " << i;
        EXPECT_EQ(seen[i].rays, glow) << "frame " << i;
    }
    EXPECT_EQ(seen[landed].title, 0.0f);
    EXPECT_EQ(seen.back().title, 1.0f);
}

} // namespace
