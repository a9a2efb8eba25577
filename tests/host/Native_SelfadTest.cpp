/*
 * Checks the ad block that draws itself from a description sent by the host: pairs of key and
 * value, split by semicolons and commas. The parsing tests call the static helpers directly. The
 * others build a block, which asks the host as it enters the scene, then reply with
 * onRetrurnBtnStr and run frames until pictures and text are set. The list behind allAd is shared
 * by all blocks, so it is emptied before each test.
 */
#include "HostTestSupport.h"
#include "host/Native_Selfad.h"
#include "platform/Archive.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace {
// A description and the picture it must lead to, given as the key it was found under and its
// address.
struct MainImageCase {
    const char* description;
    const char* key;  ///< nullptr: no main picture
    const char* address;
};

TEST(Native_SelfadParse, MainPictureIsImgElseIcon) {
    // A jpg or png under img wins. With pic.gif or no address the icon is taken, and webp with bmp
    // leaves no picture at all. The last row shows that empty and nameless entries do not disturb
    // the rest.
    const MainImageCase cases[] = {
        {"clickBnText,看看;logo,l.png;img,pic.jpg;icon,i.png", "img", "pic.jpg"},
        {"clickBnText,看看;logo,l.png;img,pic.gif;icon,i.png", "icon", "i.png"},
        {"clickBnText,看看;logo,l.png;img,;icon,i.png", "icon", "i.png"},
        {"clickBnText,看看;logo,l.png;img,pic.webp;icon,i.bmp", nullptr, nullptr},
        {";,orphan;img,a.png;", "img", "a.png"},
    };
    for (const MainImageCase& c : cases) {
        SCOPED_TRACE(c.description);
        auto main = Native_Selfad::MainImage(Native_Selfad::ParseDescription(c.description));
        if (!c.key) {
            EXPECT_FALSE(main.has_value());
            continue;
        }
        ASSERT_TRUE(main.has_value());
        EXPECT_EQ(main->first, c.key);
        EXPECT_EQ(main->second, c.address);
    }
    auto items = Native_Selfad::ParseDescription(";,orphan;clickBnText,去看看");
    // Asks with count because indexing would itself insert the missing key.
    EXPECT_EQ(items.count(""), 0u);
    EXPECT_EQ(items["clickBnText"], "去看看");
}

class NativeBlock : public HostWorld {
protected:
    void SetUp() override {
        HostWorld::SetUp();
        // The pictures named in the replies are loaded from the project's own assets.
        Archive::Open(std::string(VERDANT_SOURCE_DIR) + "/assets");
        Native_Selfad::allAd().clear();
    }
    // Builds the block outside the scene so that its pictures and label are set before AdoptChild
    // brings it in, which is when it asks for an ad. The scene owns the block afterwards; the
    // returned pointer is borrowed.
    Native_Selfad* MakeBlock(const std::string& name) {
        auto owner = std::make_unique<SceneObject>(name);
        auto* ad = owner->AddComponent<Native_Selfad>();
        ad->bg = UIBuild::AddImage(owner->AddChild("bg"), "");
        ad->logo = UIBuild::AddImage(owner->AddChild("logo"), "");
        ad->adtext = UIBuild::AddLabel(owner->AddChild("adtext"), "", 30);
        Scene::Root().AdoptChild(std::move(owner));
        return ad;
    }
};

TEST_F(NativeBlock, ShowsTheIconWhenImgIsNoImageAndOneBlockAtATime) {
    InstallRecording(2);
    Native_Selfad* a = MakeBlock("adA");
    EXPECT_EQ(Count("showNativeImage_self"), 1);
    // The block stays hidden until a description has come.
    EXPECT_FALSE(a->bg->gameObject()->activeSelf());

    // The gif under img is passed over for the icon, and the sprite names lose their .png ending.
    RecordingHost::Reply("onRetrurnBtnStr", "clickBnText,立即查看;logo,ui/icon_video.png;img,pic.gif;icon,ui/icon_gold_video.png");
    RunFrames(2);
    EXPECT_TRUE(a->bg->gameObject()->activeSelf());
    EXPECT_EQ(a->bg->sprite, "ui/icon_gold_video");
    EXPECT_EQ(a->logo->sprite, "ui/icon_video");
    EXPECT_EQ(a->adtext->text, "立即查看");

    Native_Selfad* b = MakeBlock("adB");
    // The reply does not name a block. The newer one takes it, and the older one has to give way.
    RecordingHost::Reply("onRetrurnBtnStr", "clickBnText,x;logo,;img,title/logo_emblem.png;icon,");
    RunFrames(2);
    EXPECT_TRUE(b->bg->gameObject()->activeSelf());
    EXPECT_EQ(b->bg->sprite, "title/logo_emblem");
    EXPECT_FALSE(a->bg->gameObject()->activeSelf());

    // A click is reported to the host and also puts the block away.
    b->onAdClick();
    EXPECT_EQ(Count("nativeImageBtnClicked_self"), 1);
    EXPECT_FALSE(b->bg->gameObject()->activeSelf());
}

TEST_F(NativeBlock, EmptyDescriptionAndRemoteImagesLeaveTheBlockBare) {
    InstallRecording(2);
    Native_Selfad* a = MakeBlock("adA");
    RecordingHost::Reply("onRetrurnBtnStr", "");
    RunFrames(2);
    EXPECT_FALSE(a->bg->gameObject()->activeSelf());

    // Asks again for the same block after the empty answer.
    a->flushAd();
    // The png ending makes this a valid main picture, so the block is shown, but the remote
    // address is not loaded and the sprite stays empty.
    RecordingHost::Reply("onRetrurnBtnStr", "clickBnText,x;logo,;img,https://ads.example/pic.png;icon,");
    RunFrames(2);
    EXPECT_TRUE(a->bg->gameObject()->activeSelf());
    EXPECT_EQ(a->bg->sprite, "");
    EXPECT_TRUE(Log::HistoryContains("remote image refused"));
}

TEST_F(NativeBlock, AdsOffAnswersWithNoAd) {
    InstallRecording(0);
    Native_Selfad* a = MakeBlock("adA");
    RunFrames(2);
    // With type 0 the request stops at the manager, and the block stays hidden.
    EXPECT_EQ(Count("showNativeImage_self"), 0);
    EXPECT_FALSE(a->bg->gameObject()->activeSelf());
}
}  // namespace
