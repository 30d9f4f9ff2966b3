// Every picture the program uses is compiled in and draws at its size.
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/rawbmp.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Qdr_device_page.h"
#include "Zel_device_page.h"
#include "commands.h"
#include "gui_test_support.h"
#include "pictures.h"
#include "predrawn_pictures.h"

namespace {

// Pixels that are drawn (not transparent), as a share of the picture.
double CoveredShare(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) return 1.0;
  long covered = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) covered += image.GetAlpha(x, y) > 0;
  return static_cast<double>(covered) / (image.GetWidth() * image.GetHeight());
}

// The picture's SVG file as the source tree holds it.
std::string SvgFile(const std::string& name) {
  std::ifstream file(std::string(ZARVELIN_RESOURCES_DIR) + "/" + name + ".svg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What wx's own SVG renderer draws of the file at `size`.
wxBitmap DrawnFromFile(const std::string& name, const wxSize& defaultSize, const wxSize& size) {
  return wxBitmapBundle::FromSVG(SvgFile(name).c_str(), defaultSize).GetBitmap(size);
}

// Where two bitmaps differ: "" when they hold the same pixels, both as stored
// (read through wxAlphaPixelData) and as an image (colour and alpha), with no
// tolerance; else the first difference and the number of differing pixels.
std::string Difference(wxBitmap actual, wxBitmap expected) {
  if (actual.GetSize() != expected.GetSize()) return "the sizes differ";
  if (actual.GetDepth() != expected.GetDepth()) return "the depths differ";
  if (actual.HasAlpha() != expected.HasAlpha()) return "one has alpha, the other not";
  if (actual.GetScaleFactor() != expected.GetScaleFactor()) return "the scale factors differ";
  std::string first;
  long differing = 0;
  auto note = [&](const char* form, int x, int y) {
    if (!differing++) first = std::string(form) + " at " + std::to_string(x) + "," + std::to_string(y);
  };
  {
    wxAlphaPixelData actualData(actual), expectedData(expected);
    if (!actualData || !expectedData) return "no access to the stored pixels";
    wxAlphaPixelData::Iterator actualRow(actualData), expectedRow(expectedData);
    for (int y = 0; y < actual.GetHeight(); ++y) {
      wxAlphaPixelData::Iterator a = actualRow, e = expectedRow;
      for (int x = 0; x < actual.GetWidth(); ++x, ++a, ++e)
        if (a.Red() != e.Red() || a.Green() != e.Green() || a.Blue() != e.Blue() || a.Alpha() != e.Alpha())
          note("stored pixel", x, y);
      actualRow.OffsetY(actualData, 1);
      expectedRow.OffsetY(expectedData, 1);
    }
  }
  const wxImage actualImage = actual.ConvertToImage(), expectedImage = expected.ConvertToImage();
  if (actualImage.HasAlpha() != expectedImage.HasAlpha()) return "one image has alpha, the other not";
  for (int y = 0; y < actual.GetHeight(); ++y)
    for (int x = 0; x < actual.GetWidth(); ++x)
      if (actualImage.GetRed(x, y) != expectedImage.GetRed(x, y) ||
          actualImage.GetGreen(x, y) != expectedImage.GetGreen(x, y) ||
          actualImage.GetBlue(x, y) != expectedImage.GetBlue(x, y) ||
          (actualImage.HasAlpha() && actualImage.GetAlpha(x, y) != expectedImage.GetAlpha(x, y)))
        note("image pixel", x, y);
  if (!differing) return "";
  return first + " (" + std::to_string(differing) + " differences)";
}

}  // namespace

// The build draws every picture at its design size, so the first windows
// need not draw any SVG.
TEST(PicturesTest, EveryPictureIsDrawnAtBuildTimeAtItsSize) {
  ASSERT_FALSE(TPictures::Catalogue().empty());
  for (const TPredrawnPicture* picture = PREDRAWN_PICTURES; picture->name; ++picture) {
    SCOPED_TRACE(picture->name);
    // The runs cover the picture exactly, or the program would draw the SVG.
    long pixels = 0;
    for (size_t i = 0; i < picture->runCount; ++i) {
      EXPECT_GT(picture->runs[i].count, 0);
      pixels += picture->runs[i].count;
    }
    EXPECT_EQ(pixels, long(picture->width) * picture->height);
  }
}

// The tool bar shows its pictures at their design size: 24 by 24 pixels.
TEST(PicturesTest, ToolPicturesAreDesignedAtTheToolSize) {
  for (const TFrameCommand& command : FRAME_COMMANDS) {
    if (!command.picture) continue;
    SCOPED_TRACE(command.picture);
    EXPECT_EQ(TPictures::Bundle(command.picture).GetDefaultSize(), wxSize(24, 24));
  }
}

// At its design size a picture is, pixel for pixel, what wx's SVG renderer
// draws of its file; at any other size it is drawn from the SVG, as before.
TEST(PicturesTest, EveryPictureIsTheBitmapTheSvgRendererDraws) {
  for (const TPictures::TPictureSize& entry : TPictures::Catalogue()) {
    SCOPED_TRACE(entry.name);
    ASSERT_FALSE(SvgFile(entry.name).empty());
    const wxBitmapBundle bundle = TPictures::Bundle(entry.name);
    ASSERT_TRUE(bundle.IsOk());
    EXPECT_EQ(bundle.GetDefaultSize(), entry.size);
    // Windows ask it for the same sizes as wx's own SVG bundle.
    const wxBitmapBundle svgBundle = wxBitmapBundle::FromSVG(SvgFile(entry.name).c_str(), entry.size);
    for (double scale : {1.0, 1.25, 1.5, 2.0})
      EXPECT_EQ(bundle.GetPreferredBitmapSizeAtScale(scale), svgBundle.GetPreferredBitmapSizeAtScale(scale))
          << scale;
    // The design size comes once more after the others have been drawn.
    const wxSize sizes[] = {entry.size, entry.size * 2, entry.size * 3 / 2, entry.size};
    for (const wxSize& size : sizes) {
      SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
      EXPECT_EQ(Difference(bundle.GetBitmap(size), DrawnFromFile(entry.name, entry.size, size)), "");
    }
  }
}

TEST(PicturesTest, EveryPictureLoadsAtItsSizeAndDrawsSomething) {
  for (const TPictures::TPictureSize& entry : TPictures::Catalogue()) {
    SCOPED_TRACE(entry.name);
    const wxBitmapBundle bundle = TPictures::Bundle(entry.name);
    ASSERT_TRUE(bundle.IsOk());
    for (double scale : {1.0, 2.0}) {
      const wxSize size(entry.size.x * scale, entry.size.y * scale);
      const wxBitmap bitmap = bundle.GetBitmap(size);
      ASSERT_TRUE(bitmap.IsOk());
      EXPECT_EQ(bitmap.GetSize(), size);
      const double share = CoveredShare(bitmap);
      EXPECT_GT(share, 0.05);
    }
  }
  EXPECT_FALSE(TPictures::Bundle("no_such_picture", wxSize(24, 24)).IsOk());
  EXPECT_FALSE(TPictures::Bundle("no_such_picture").IsOk());
  EXPECT_GE(TPictures::ProgramIcons().GetIconCount(), 5u);
}

// The band decoder's jumper pictures: a three-pin header, "GND" at the top and
// "+" at the bottom; the jumper block (blue) bridges the top two pins for GND
// and the bottom two for "+". The pin left free shows its bare metal (yellow).
TEST(PicturesTest, JumperPicturesBridgeTheirPins) {
  struct TCase {
    const char* name;
    bool topCovered, bottomCovered;
  };
  const TCase cases[] = {{"Zel_jumpergnd", true, false}, {"Zel_jumperplus", false, true}};
  auto covered = [](const wxImage& image, int y) {
    // Blue wins over red where the block lies over the pin.
    return image.GetBlue(6, y) > image.GetRed(6, y);
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const wxImage image = TPictures::Bundle(c.name).GetBitmap(wxSize(12, 36)).ConvertToImage();
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(covered(image, 6), c.topCovered);
    EXPECT_TRUE(covered(image, 18));  // the middle pin is bridged in both
    EXPECT_EQ(covered(image, 30), c.bottomCovered);
  }
}

TEST(PicturesTest, EveryKindHasItsToolPictures) {
  const TDevice_Zel bandDecoder;
  const TDevice_Qdr stackSwitch;
  const TDevice* const kinds[] = {&bandDecoder, &stackSwitch};
  for (const TDevice* device : kinds) {
    EXPECT_TRUE(device->GetBitmap1().IsOk()) << device->GetCaption();
    EXPECT_TRUE(device->GetBitmap2().IsOk()) << device->GetCaption();
    EXPECT_EQ(device->GetBitmap1().GetDefaultSize(), wxSize(24, 24));
    EXPECT_EQ(device->GetBitmap2().GetDefaultSize(), wxSize(24, 24));
  }
}

// A sheet of all pictures, four times enlarged, to look at after a run.
TEST(PicturesTest, ContactSheetIsWrittenToTheArtefacts) {
  const int scale = 4;
  const auto& catalogue = TPictures::Catalogue();
  int width = 0, height = 0;
  for (const auto& entry : catalogue) {
    width = std::max(width, entry.size.x * scale);
    height += entry.size.y * scale + 8;
  }
  wxBitmap sheet(width + 16, height + 8, 24);
  {
    wxMemoryDC dc(sheet);
    dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
    dc.Clear();
    int y = 8;
    for (const auto& entry : catalogue) {
      const wxSize size(entry.size.x * scale, entry.size.y * scale);
      // Through wxImage: a bundle's bitmap may carry a scale factor that DrawBitmap honours.
      dc.DrawBitmap(wxBitmap(TPictures::Bundle(entry.name).GetBitmap(size).ConvertToImage()), 8, y, true);
      y += size.y + 8;
    }
  }
  const wxString folder = ZARVELIN_ARTEFACTS_DIR;
  wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
  EXPECT_TRUE(sheet.SaveFile(folder + "/jastel_pictures.png", wxBITMAP_TYPE_PNG));
}
