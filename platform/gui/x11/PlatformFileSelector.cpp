// The file selector on Linux: the kit's own in-window browser (FileBrowserView)
// laid over the frame as its modal view. runModal() keeps the frame alive and
// its window pumped (events, idle, painting) until the user decides; the host
// gets an idle turn at most every 100 ms meanwhile, through the frame's editor.
// A frame without a window has no user to ask: no selector is made for it.
#include <time.h>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/controls/FileBrowserView.h"
#include "platform/gui/controls/PlatformFileSelector.h"

namespace {

class X11FileSelector : public CNewFileSelector {
 public:
  X11FileSelector(CFrame* parent, Style style) : CNewFileSelector(parent, style) {}

 protected:
  bool runModalInternal() override {
    CFrame* frame = getParent();
    if (frame == nullptr || frame->getModalView() != nullptr) return false;  // one dialog at a time
    PlatformFrame* window = frame->getPlatformFrame();
    if (window == nullptr || window->getNativeHandle() == nullptr) return false;

    std::vector<std::string> extensions;
    for (const CFileExtension& e : getFileExtensions()) extensions.push_back(e.getExtension());
    FileBrowserModel model(extensions);
    model.openFolderOrFallback(getInitialDirectory());
    const CFileExtension* fallback = getDefaultExtension();
    const bool saving = getStyle() == kSelectSaveFile;
    FileBrowserView* browser =
        new FileBrowserView(frame->getViewSize(), saving, getTitle(), model, getDefaultSaveName(),
                            fallback != nullptr ? fallback->getExtension() : std::string());

    frame->remember();
    frame->setModalView(browser);
    browser->invalid();
    const timespec pause{0, 10 * 1000 * 1000};
    while (browser->getResult() == FileBrowserView::kRunning) {
      // The host may close the editor or destroy its window meanwhile.
      if (frame->getPlatformFrame() != window || window->getNativeHandle() == nullptr) {
        browser->cancel();
        break;
      }
      frame->idle();
      window->pumpModalEvents();
      if (EditorInterface* editor = frame->getEditor()) editor->doIdleStuff();
      if (browser->getResult() == FileBrowserView::kRunning) nanosleep(&pause, nullptr);
    }
    if (frame->getModalView() == browser) frame->setModalView(nullptr);
    frame->invalid();
    const bool chosen = browser->getResult() == FileBrowserView::kChosen;
    if (chosen) selectedFiles.push_back(browser->getChosenPath());
    browser->forget();
    frame->forget();
    return chosen;
  }
};

}  // namespace

CNewFileSelector* createPlatformFileSelector(CFrame* parent, CNewFileSelector::Style style) {
  if (parent == nullptr || parent->getPlatformFrame() == nullptr) return nullptr;
  if (parent->getPlatformFrame()->getNativeHandle() == nullptr) return nullptr;  // offscreen
  return new X11FileSelector(parent, style);
}
