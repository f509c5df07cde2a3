#include "engine/graphics/renderer.h"

#include <fstream>
#include <sstream>

#include "engine/graphics/sprite.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine_fixture.h"
#include "support/temp_folder.h"

namespace {

class RendererTest : public EngineTest {
protected:
    RendererTest() {
        resources::Open(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets");
    }

    /// A screenshot drawn by a renderer that has drawn nothing before, as the bytes of its file.
    std::string Shot() {
        const std::filesystem::path file = folder.path() / "shot.png";
        Renderer::SaveScreenshot(*engine.scene(), 1280, 720, file);
        std::ostringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        return bytes.str();
    }

    TempFolder folder;
};

// A scene's first frame loads its pictures ahead, on several threads, and must look as a later frame does, which finds
// them loaded as it draws them: each at its size, halved where it is shown small, and white where it flashes.
TEST_F(RendererTest, TheFirstFrameLoadedAheadLooksAsALaterOne) {
    Open([](Scene& scene) {
        for (const Picture& layer : Picture::Parts("Scenery/lobby")) {
            Node& sheet = scene.world.Child();
            sheet.position = {-1, FromPixels(528)};
            sheet.Add<Sprite>(layer);
        }
        for (int i = 0; const float size : {1.f, 0.4f, 0.2f, 1.f}) {
            Node& figure = scene.world.Child();
            figure.position = {0.6f * static_cast<float>(i++) - 0.6f, 0};
            figure.scale = {size, size};
            Figure::Build(figure, "Npc/" + std::to_string(i));
            if (i == 4) figure.material.flash = Color::Hex(0xff0000).WithAlpha(0.5f);
        }
        scene.canvas.Child().Size(200, 200).Add<Image>(Picture::Find("Icon/trophy"));
    });
    ASSERT_EQ(engine.scene()->Frames(), 0u);
    const std::string ahead = Shot();
    Frames(1, 0);
    ASSERT_EQ(engine.scene()->Frames(), 1u);
    const std::string drawn = Shot();
    EXPECT_GT(drawn.size(), 200'000u) << "the pictures were drawn";
    EXPECT_TRUE(ahead == drawn) << "the first frame differs from the next";
    EXPECT_TRUE(resources::Missing().empty());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
