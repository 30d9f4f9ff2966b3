// Every picture the program uses is compiled in and draws at its size.
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "Qdr_device_page.h"
#include "Zel_device_page.h"
#include "gui_test_support.h"
#include "pictures.h"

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

}  // namespace

TEST(PicturesTest, EveryPictureLoadsAtItsSizeAndDrawsSomething) {
  for (const TPictures::TPictureSize& entry : TPictures::Catalogue()) {
    SCOPED_TRACE(entry.name);
    ASSERT_TRUE(TPictures::Exists(entry.name));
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
