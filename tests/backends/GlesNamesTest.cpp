// The renderer speaks OpenGL ES 3.0: every GL name its sources use is in the ES 3.0 header, or
// is one of the few below, each used only where its guard says. A desktop-only name in a path
// both share (GL_DRAW_BUFFER, say) is an error in every frame on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> Names(const std::string& text) {
  static const std::regex name(R"(\b(GL_[A-Z0-9_]+|gl[A-Z][A-Za-z0-9]*)\b)");
  std::set<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

TEST(GlesNames, TheRendererUsesOnlyNamesOfOpenGlEs3OrGuardedOnes) {
  const std::set<std::string> es3 = Names(Read("/usr/include/GLES3/gl3.h"));
  ASSERT_TRUE(es3.count("glBlitFramebuffer") && es3.count("GL_DRAW_BUFFER0")) << "libgles-dev's GLES3/gl3.h";
  const std::map<std::string, const char*> guarded = {
      {"GL_BACK_LEFT", "the desktop window's colour buffer (FrameRenderer, desktop dialect)"},
      {"GL_FRONT_LEFT", "the desktop window's colour buffer (FrameRenderer, desktop dialect)"},
      {"GL_SAMPLES_PASSED", "the draw trace's query on desktop OpenGL (SceneRenderer::QueryKind)"},
      {"glDebugMessageCallback", "debug output, ES 3.2 or desktop 4.3 or KHR_debug (GlErrors)"},
      {"glDebugMessageControl", "debug output, ES 3.2 or desktop 4.3 or KHR_debug (GlErrors)"},
      {"glDebugMessageCallbackKHR", "KHR_debug on ES before 3.2 (GlErrors)"},
      {"glDebugMessageControlKHR", "KHR_debug on ES before 3.2 (GlErrors)"},
      {"GL_DEBUG_TYPE_ERROR", "debug output (GlErrors)"},
      {"GL_DEBUG_TYPE_ERROR_KHR", "debug output (GlErrors)"},
      {"GL_DEBUG_OUTPUT", "debug output (GlErrors)"},
      {"GL_DEBUG_OUTPUT_SYNCHRONOUS", "debug output (GlErrors)"},
  };
  std::set<std::string> used;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(ZARNOK_SOURCE_DIR) / "engine" / "backends")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    ++files;
    for (const std::string& n : Names(Read(entry.path()))) {
      used.insert(n);
      // The window's accessor of the driver's version string is ours, not a GL function.
      if (es3.count(n) || guarded.count(n) || n == "glVersion") continue;
      ADD_FAILURE() << entry.path().filename().string() << " uses " << n << ", which OpenGL ES 3.0 lacks";
    }
  }
  EXPECT_GT(files, 10);
  // A guarded name no longer used leaves the table.
  for (const auto& [name, why] : guarded) EXPECT_TRUE(used.count(name)) << name << " (" << why << ") is unused";
}

}  // namespace
