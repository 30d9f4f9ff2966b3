// The yardstick of the start-up benchmark: the smallest wx program that shows a
// frame, built with the same compiler, flags and libraries as jastel.
#include <wx/app.h>
#include <wx/frame.h>

class TMinimalApp : public wxApp {
 public:
  bool OnInit() override {
    if (!wxApp::OnInit()) return false;
    (new wxFrame(nullptr, wxID_ANY, "Minimal Frame", wxDefaultPosition, wxSize(700, 520)))->Show();
    return true;
  }
};

wxIMPLEMENT_APP(TMinimalApp);
