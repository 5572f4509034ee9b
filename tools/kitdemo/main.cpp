// kitdemo: the editor kit's demonstration.
//   kitdemo render out.png [menu|browser|message|field]
//                               draws the demonstration frame offscreen into a PNG file
//                               (with the preset menu's list open, the file browser, the
//                               message box, or a knob's typed-entry field)
//   kitdemo window [seconds] [poke]
//                               opens it in a host window of its own (X11 or Win32) and
//                               runs a host's idle loop (until closed when no seconds);
//                               with poke (X11) it also plays a user through X events
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/core/PngWriter.h"
#include "tools/kitdemo/DemoEditor.h"
#include "tools/kitdemo/DemoEffect.h"
#ifdef _WIN32
#include "tools/kitdemo/win32/DemoHostWindow.h"
#else
#include "tools/kitdemo/x11/DemoHostWindow.h"
#endif

namespace {

int usage() {
  std::fprintf(stderr, "usage: kitdemo render OUT.png [menu|browser|message|field] | kitdemo window [SECONDS [poke]]\n");
  return 2;
}

int render(const char* path, const char* variant) {
  DemoEffect effect;
  auto* editor = static_cast<DemoEditor*>(effect.getEditor());
  if (!editor->open(nullptr) || editor->getFrame() == nullptr) return 1;
  if (std::strcmp(variant, "menu") == 0) editor->openMenu();
  if (std::strcmp(variant, "browser") == 0) editor->showBrowser();
  if (std::strcmp(variant, "message") == 0) editor->showMessage();
  if (std::strcmp(variant, "field") == 0) editor->openField();
  CFrame* frame = editor->getFrame();
  const PixelImage& image = frame->platformDrawRect(frame->getViewSize());
  const bool written = writePng(image, path);
  const int width = image.width, height = image.height;
  editor->close();  // the image goes with the frame
  if (!written) {
    std::fprintf(stderr, "kitdemo: cannot write %s\n", path);
    return 1;
  }
  std::printf("kitdemo: %dx%d frame written to %s\n", width, height, path);
  return 0;
}

int window(double seconds, bool poke) {
  DemoEffect effect;
  auto* editor = static_cast<DemoEditor*>(effect.getEditor());
  const auto image = [editor]() -> const PixelImage* {
    return editor->getFrame() != nullptr ? &editor->getFrame()->getImage() : nullptr;
  };
#ifdef _WIN32
  (void)poke;
  return runWin32Window(effect.getAeffect(), seconds, image);
#else
  return runX11Window(effect.getAeffect(), seconds, image, poke, [editor] { return editor->getStatus(); });
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "render") == 0) return render(argv[2], argc >= 4 ? argv[3] : "");
  if (argc >= 2 && std::strcmp(argv[1], "window") == 0) {
    return window(argc >= 3 ? std::atof(argv[2]) : 0.0, argc >= 4 && std::strcmp(argv[3], "poke") == 0);
  }
  return usage();
}
