// Under Wayland the controller asks GTK for X11 (XWayland), where its
// borderless window can be dragged and put back where it was.
#include <stdlib.h>

#include <string>

#include "display_backend.h"
#include "gui_test_support.h"

namespace {

// wayland, display and backend are what the three variables are set to before the call, with null
// meaning unset. switched is the expected result, and backendAfter is the expected GDK_BACKEND
// afterwards.
struct BackendCase {
  const char* name;
  const char* wayland;  // null: unset
  const char* display;
  const char* backend;
  bool switched;
  const char* backendAfter;  // null: unset
};

// gtest prints a failing case by its name alone.
void PrintTo(const BackendCase& c, std::ostream* out) { *out << c.name; }

// An empty string is set and not removed, which is what the EmptyWaylandDisplay case needs.
void SetOrUnset(const char* name, const char* value) {
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

// Puts the variables back as they were for the rest of the run.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name(name) {
    const char* value = getenv(name);
    if (value) saved = value;
    // wasSet tells an unset variable apart from one that is set to an empty string.
    wasSet = value != nullptr;
  }
  ~SavedVariable() { SetOrUnset(name, wasSet ? saved.c_str() : nullptr); }

 private:
  const char* name;
  std::string saved;
  bool wasSet = false;
};

class DisplayBackendTest : public ::testing::TestWithParam<BackendCase> {};

}  // namespace

TEST_P(DisplayBackendTest, ChoosesX11OnlyWhenXWaylandIsThereAndTheUserChoseNothing) {
  const BackendCase& c = GetParam();
  // Saved before any change, so the destructors put all three back when the test ends, even after
  // a failed expectation.
  SavedVariable wayland("WAYLAND_DISPLAY"), display("DISPLAY"), backend("GDK_BACKEND");
  SetOrUnset("WAYLAND_DISPLAY", c.wayland);
  SetOrUnset("DISPLAY", c.display);
  SetOrUnset("GDK_BACKEND", c.backend);
  EXPECT_EQ(TDisplayBackend::PreferX11UnderWayland(), c.switched);
  const char* after = getenv("GDK_BACKEND");
  // Both sides map null to "(unset)" so that a missing variable can be compared as a string.
  EXPECT_EQ(after ? std::string(after) : std::string("(unset)"),
            c.backendAfter ? std::string(c.backendAfter) : std::string("(unset)"));
}

// Each case's name becomes the suffix of its test name, so the names must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayBackendTest,
    ::testing::Values(BackendCase{"WaylandWithXWayland", "wayland-0", ":0", nullptr, true, "x11"},
                      BackendCase{"WaylandWithoutXWayland", "wayland-0", nullptr, nullptr, false, nullptr},
                      BackendCase{"PlainX11", nullptr, ":0", nullptr, false, nullptr},
                      BackendCase{"UsersOwnChoiceStands", "wayland-0", ":0", "wayland", false, "wayland"},
                      BackendCase{"EmptyWaylandDisplay", "", ":0", nullptr, false, nullptr}),
    [](const ::testing::TestParamInfo<BackendCase>& info) { return info.param.name; });
