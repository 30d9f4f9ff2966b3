// render_pictures <output.cpp> (<picture.svg> <width>x<height>)...
// render_pictures --png <output.png> <picture.svg> <width>x<height>
//
// Draws each SVG picture at the given size with wx's own SVG renderer, the one
// wxBitmapBundle::FromSVG uses at run time, and writes the pixels of the
// bitmap it made as the table PREDRAWN_PICTURES (predrawn_pictures.h), as runs
// of the same colour. The pixels are read through wxAlphaPixelData, in the
// form wx stores them, so a program that writes them back the same way has
// the very same bitmap.
//
// With --png it draws one picture and writes it as a PNG file: the programs'
// icons at the sizes a desktop's menus and docks look for.
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/rawbmp.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TPicture {
  std::string name;
  std::string file;
  int width = 0, height = 0;
};

bool ReadFile(const std::string& file, std::string& text) {
  std::ifstream input(file, std::ios::binary);
  if (!input) return false;
  text.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
  return !input.bad();
}

// "24x24" -> 24, 24; both sides from 1 to 4096.
bool ParseSize(const std::string& text, int& width, int& height) {
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x') return false;
  return width > 0 && height > 0 && width <= 4096 && height <= 4096;
}

std::string BaseName(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

struct TRun {
  unsigned count = 0;
  unsigned char red = 0, green = 0, blue = 0, alpha = 0;
  bool SameColour(const TRun& other) const {
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
  }
};

// The bitmap wxBitmapBundle::FromSVG draws of `svg` at `size`; not IsOk()
// when wx cannot draw it.
wxBitmap DrawBitmap(const std::string& svg, const wxSize& size) {
  // The text overload copies the text before the SVG parser changes it.
  const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(svg.c_str(), size);
  if (!bundle.IsOk()) return wxBitmap();
  wxBitmap bitmap = bundle.GetBitmap(size);
  if (!bitmap.IsOk() || bitmap.GetSize() != size) return wxBitmap();
  return bitmap;
}

// That bitmap row by row, as runs of the same colour; false when wx cannot draw it.
bool DrawPixels(const std::string& svg, const wxSize& size, std::vector<TRun>& runs) {
  wxBitmap bitmap = DrawBitmap(svg, size);
  if (!bitmap.IsOk()) return false;
  wxAlphaPixelData data(bitmap);
  if (!data) return false;
  runs.clear();
  wxAlphaPixelData::Iterator row(data);
  for (int y = 0; y < size.y; ++y) {
    wxAlphaPixelData::Iterator pixel = row;
    for (int x = 0; x < size.x; ++x, ++pixel) {
      TRun colour;
      colour.red = pixel.Red();
      colour.green = pixel.Green();
      colour.blue = pixel.Blue();
      colour.alpha = pixel.Alpha();
      if (!runs.empty() && runs.back().SameColour(colour) && runs.back().count < 65535) {
        ++runs.back().count;
      } else {
        colour.count = 1;
        runs.push_back(colour);
      }
    }
    row.OffsetY(data, 1);
  }
  return true;
}

// The runs as C array elements, a few to a line.
std::string Elements(const std::vector<TRun>& runs) {
  std::ostringstream out;
  for (size_t i = 0; i < runs.size(); ++i) {
    const TRun& run = runs[i];
    out << (i % 6 == 0 ? "\n    " : " ") << '{' << run.count << ", " << int(run.red) << ", "
        << int(run.green) << ", " << int(run.blue) << ", " << int(run.alpha) << "},";
  }
  return out.str();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "render_pictures: %s\n", message.c_str());
  return 1;
}

// --png <output.png> <picture.svg> <width>x<height>
int WritePng(int argc, char** argv) {
  if (argc != 5) return Fail("usage: render_pictures --png <output.png> <picture.svg> <width>x<height>");
  const std::string output = argv[2];
  const std::string file = argv[3];
  int width = 0, height = 0;
  if (!ParseSize(argv[4], width, height)) return Fail(std::string("not a size: ") + argv[4]);

  wxInitializer initializer;
  if (!initializer.IsOk()) return Fail("wx did not initialise");
  wxImage::AddHandler(new wxPNGHandler);
  std::string svg;
  if (!ReadFile(file, svg)) return Fail("cannot read " + file);
  const wxBitmap bitmap = DrawBitmap(svg, wxSize(width, height));
  if (!bitmap.IsOk()) return Fail("wx cannot draw " + file);
  // Written under another name and renamed: a build stopped halfway leaves no
  // broken icon that looks finished.
  const std::string partial = output + ".part";
  if (!bitmap.ConvertToImage().SaveFile(partial, wxBITMAP_TYPE_PNG) ||
      std::rename(partial.c_str(), output.c_str()) != 0) {
    std::remove(partial.c_str());
    return Fail("cannot write " + output);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--png") return WritePng(argc, argv);
  if (argc < 2 || argc % 2 != 0)
    return Fail("usage: render_pictures <output.cpp> (<picture.svg> <width>x<height>)...");
  std::vector<TPicture> pictures;
  for (int i = 2; i + 1 < argc; i += 2) {
    TPicture picture;
    picture.file = argv[i];
    picture.name = BaseName(picture.file);
    if (!ParseSize(argv[i + 1], picture.width, picture.height))
      return Fail(std::string("not a size: ") + argv[i + 1]);
    pictures.push_back(picture);
  }

  wxInitializer initializer;
  if (!initializer.IsOk()) return Fail("wx did not initialise");

  std::vector<size_t> runCounts;
  std::ostringstream text;
  text << "// Generated by render_pictures at build time from the SVG files of resources/. Do not edit.\n"
          "#include \"predrawn_pictures.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TPicture& picture = pictures[i];
    std::string svg;
    if (!ReadFile(picture.file, svg)) return Fail("cannot read " + picture.file);
    std::vector<TRun> runs;
    if (!DrawPixels(svg, wxSize(picture.width, picture.height), runs))
      return Fail("wx cannot draw " + picture.file);
    runCounts.push_back(runs.size());
    text << "// " << picture.name << ".svg at " << picture.width << 'x' << picture.height
         << "\nconst TPixelRun runs_" << i << "[] = {" << Elements(runs) << "\n};\n\n";
  }
  text << "}  // namespace\n\nconst TPredrawnPicture PREDRAWN_PICTURES[] = {\n";
  for (size_t i = 0; i < pictures.size(); ++i)
    text << "    {\"" << pictures[i].name << "\", " << pictures[i].width << ", " << pictures[i].height
         << ", runs_" << i << ", " << runCounts[i] << "},\n";
  text << "    {nullptr, 0, 0, nullptr, 0},\n};\n";

  const std::string output = argv[1];
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << text.str();
  file.close();
  if (!file) {
    std::remove(output.c_str());
    return Fail("cannot write " + output);
  }
  return 0;
}
