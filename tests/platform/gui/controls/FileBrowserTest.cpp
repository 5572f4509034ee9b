// The kit's in-window file browser: what a folder shows, moving between
// folders, names typed for saving, and the browser view driven by the frame's
// mouse and keys on an offscreen frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/gui/core/CFrame.h"
#include "platform/gui/controls/FileBrowserView.h"
#include "platform/gui/core/VirtualKey.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder with two subfolders and five files that differ by
// extension, letter case, a leading dot and a bare name of "brp". The folder is removed
// afterwards.
class FileBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random number in the name keeps separate runs from sharing a folder.
    folder = fs::temp_directory_path() / ("zefra-browser-" + std::to_string(seed()));
    fs::create_directories(folder / "banks");
    fs::create_directories(folder / "Alpha");
    // Each temporary ofstream writes one character and closes at the end of the statement, so
    // every file exists on disk before a test opens the folder.
    for (const char* name : {"b.brp", "A.BRP", "notes.txt", ".hidden.brp", "brp"}) std::ofstream(folder / name) << "x";
  }
  void TearDown() override { fs::remove_all(folder); }

  // Flattens a listing to its names and marks folders with a trailing slash, so the expected lists
  // show which entries are folders.
  std::vector<std::string> names(const FileBrowserModel& m) {
    std::vector<std::string> result;
    for (const auto& e : m.getEntries()) result.push_back(e.name + (e.folder ? "/" : ""));
    return result;
  }

  fs::path folder;
};

KeyEvent character(char c) { return KeyEvent{c, 0, 0}; }
KeyEvent virtualKey(unsigned char v) { return KeyEvent{0, v, 0}; }

}  // namespace

TEST_F(FileBrowser, ShowsTheParentFoldersAndOfferedFilesInOrder) {
  // The extension list filters files only: the parent entry and the folders are listed regardless.
  // The order is parent, folders, then files, ignoring case, so "Alpha" comes before "banks" and
  // "A.BRP" before "b.brp".
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  EXPECT_EQ(model.getFolder(), folder.string());
  // Hidden entries and files of other types stay out; case does not matter.
  EXPECT_EQ(names(model), (std::vector<std::string>{"../", "Alpha/", "banks/", "A.BRP", "b.brp"}));
  // With no extension list every file that is not hidden is shown, including the extensionless
  // "brp" and "notes.txt", but ".hidden.brp" is still left out.
  FileBrowserModel everything;
  ASSERT_TRUE(everything.openFolder(folder.string()));
  EXPECT_EQ(names(everything), (std::vector<std::string>{"../", "Alpha/", "banks/", "A.BRP", "b.brp", "brp", "notes.txt"}));
}

TEST_F(FileBrowser, MovesBetweenFoldersAndRefusesWhatIsNoFolder) {
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  // In the listing order above, index 0 is the parent, 1 is Alpha and 2 is banks.
  ASSERT_TRUE(model.enter(2));  // banks
  EXPECT_EQ(model.getFolder(), (folder / "banks").string());
  // An empty folder still lists its parent, so index 0 leads back up.
  EXPECT_EQ(names(model), std::vector<std::string>{"../"});
  ASSERT_TRUE(model.enter(0));  // back up
  EXPECT_EQ(model.getFolder(), folder.string());
  // Index 3 is A.BRP. entering a file is refused and the folder stays the same.
  EXPECT_FALSE(model.enter(3));    // a file
  EXPECT_FALSE(model.enter(99));   // no such entry
  // A file path, a missing path and an empty path each return false and leave the previous listing
  // in place, as the next two checks show.
  EXPECT_FALSE(model.openFolder((folder / "b.brp").string()));
  EXPECT_FALSE(model.openFolder((folder / "missing").string()));
  EXPECT_FALSE(model.openFolder(""));
  EXPECT_EQ(model.getFolder(), folder.string());  // the listing stayed
  EXPECT_EQ(model.getEntries().size(), 5u);
  FileBrowserModel fallback;
  // For a missing path the fallback lands on some other folder. Only that the folder is not empty
  // is checked, not which one it is.
  fallback.openFolderOrFallback((folder / "missing").string());
  EXPECT_FALSE(fallback.getFolder().empty());
}

TEST_F(FileBrowser, TypedSaveNamesArePlainNamesWithTheExtension) {
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  // An empty expected name means saveName refused what was typed.
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"mix", "mix.brp"},          {"  mix  ", "mix.brp"},     {"mix.brp", "mix.brp"},   {"MIX.BRP", "MIX.BRP"},
      {"mix.txt", "mix.txt.brp"},  {"a b", "a b.brp"},         {"", ""},                 {"   ", ""},
      {"..", ""},                  {".", ""},                  {"../up", ""},            {"sub/x", ""},
      {"/etc/passwd", ""},         {"c:\\x", ""},
  };
  for (const auto& c : cases) {
    // Spaces are trimmed, and an existing extension is kept whatever its case. Otherwise ".brp" is
    // added, even after another extension. Blank names, dot names and anything holding a slash,
    // backslash or drive letter give an empty name.
    EXPECT_EQ(model.saveName(c.typed, "brp"), c.name) << c.typed;
  }
  // pathOf joins a plain name onto the open folder.
  EXPECT_EQ(model.pathOf("mix.brp"), (folder / "mix.brp").string());
}

TEST_F(FileBrowser, OpensAFileByDoubleClickOrKeys) {
  CFrame* frame = new CFrame(CRect(0, 0, 750, 509), nullptr);
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  auto* view = new FileBrowserView(frame->getViewSize(), false, "Load preset", model, "", "brp");
  // As the modal view, the browser receives the frame's mouse and key events.
  frame->setModalView(view);
  frame->platformDrawRect(frame->getViewSize());

  // A click far outside the panel changes nothing: the browser is modal.
  CPoint outside(2, 2);
  frame->platformOnMouseDown(outside, CButtonState(kLButton));
  frame->platformOnMouseUp(outside, CButtonState(kLButton));
  // A selection of -1 means no row is selected, so the click outside reached nothing.
  EXPECT_EQ(view->getSelection(), -1);
  // Row 3 holds "A.BRP": one click selects, a second one opens it.
  const CRect row = view->getRowRect(3);
  CPoint where(row.left + 5, row.top + 3);
  frame->platformOnMouseDown(where, CButtonState(kLButton));
  frame->platformOnMouseUp(where, CButtonState(kLButton));
  EXPECT_EQ(view->getSelection(), 3);
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  frame->platformOnMouseDown(where, CButtonState(kLButton));
  frame->platformOnMouseUp(where, CButtonState(kLButton));
  EXPECT_EQ(view->getResult(), FileBrowserView::kChosen);
  EXPECT_EQ(view->getChosenPath(), (folder / "A.BRP").string());
  frame->setModalView(nullptr);
  view->forget();

  // Keys: down twice (parent, Alpha), Return opens Alpha; Escape cancels.
  view = new FileBrowserView(frame->getViewSize(), false, "Load preset", model, "", "brp");
  frame->setModalView(view);
  KeyEvent down = virtualKey(VKEY_DOWN), enter = virtualKey(VKEY_RETURN), escape = virtualKey(VKEY_ESCAPE);
  frame->platformOnKeyDown(down);
  frame->platformOnKeyDown(down);
  frame->platformOnKeyDown(enter);
  // Return on a folder enters it instead of finishing, so the result stays kRunning.
  EXPECT_EQ(view->getModel().getFolder(), (folder / "Alpha").string());
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  frame->platformOnKeyDown(enter);  // nothing selected: nothing chosen
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  frame->platformOnKeyDown(escape);
  EXPECT_EQ(view->getResult(), FileBrowserView::kCancelled);
  // After a cancel the chosen path is empty.
  EXPECT_TRUE(view->getChosenPath().empty());
  frame->setModalView(nullptr);
  view->forget();
  frame->forget();
}

TEST_F(FileBrowser, SavesUnderATypedNameAndAsksBeforeReplacing) {
  CFrame* frame = new CFrame(CRect(0, 0, 750, 509), nullptr);
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  // Save mode, with "b" typed in advance as the name.
  auto* view = new FileBrowserView(frame->getViewSize(), true, "Save preset", model, "b", "brp");
  frame->setModalView(view);
  EXPECT_EQ(view->getName(), "b");
  KeyEvent enter = virtualKey(VKEY_RETURN);
  frame->platformOnKeyDown(enter);  // b.brp exists: asks first
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  // The status line holds the replace question while the result waits.
  EXPECT_FALSE(view->getStatus().empty());
  // Editing the name: end, backspace, home, delete, typing.
  for (KeyEvent k : {virtualKey(VKEY_BACK), character('n'), character('e'), character('w'), virtualKey(VKEY_HOME),
                       character('x'), virtualKey(VKEY_DELETE), virtualKey(VKEY_END), character('1')}) {
    // Traced: "b", Back gives "", typing gives "new", Home then x gives "xnew", Delete removes n
    // to give "xew", End then 1 gives "xew1".
    frame->platformOnKeyDown(k);
  }
  EXPECT_EQ(view->getName(), "xew1");
  // A name that leaves the folder is refused.
  for (char c : std::string("/../x")) {
    // Appending "/../x" makes "xew1/../x", which saveName refuses, so the Return below leaves the
    // dialog running.
    KeyEvent k = character(c);
    frame->platformOnKeyDown(k);
  }
  frame->platformOnKeyDown(enter);
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  // Five Backspaces remove the five characters of "/../x", leaving "xew1".
  for (int i = 0; i < 5; ++i) {
    KeyEvent back = virtualKey(VKEY_BACK);
    frame->platformOnKeyDown(back);
  }
  // The Save button.
  const CRect ok = view->getOkButton();
  CPoint where(ok.left + 3, ok.top + 3);
  // A mouse down alone on the Save button finishes the dialog; no mouse up is sent.
  frame->platformOnMouseDown(where, CButtonState(kLButton));
  EXPECT_EQ(view->getResult(), FileBrowserView::kChosen);
  // The extension is added to the typed name.
  EXPECT_EQ(view->getChosenPath(), (folder / "xew1.brp").string());
  frame->setModalView(nullptr);
  view->forget();

  // Replacing an existing file takes a second OK.
  view = new FileBrowserView(frame->getViewSize(), true, "Save preset", model, "b.brp", "brp");
  frame->setModalView(view);
  // "b.brp" already exists, so the first confirm only asks and the second one chooses.
  view->confirm();
  EXPECT_EQ(view->getResult(), FileBrowserView::kRunning);
  view->confirm();
  EXPECT_EQ(view->getResult(), FileBrowserView::kChosen);
  EXPECT_EQ(view->getChosenPath(), (folder / "b.brp").string());
  frame->setModalView(nullptr);
  view->forget();
  frame->forget();
}

TEST_F(FileBrowser, DrawsAndScrollsLongFolders) {
  // With 60 more files the listing has 65 entries: the parent, 2 folders, A.BRP, b.brp and the 60
  // new files (p100.brp to p159.brp).
  for (int i = 0; i < 60; ++i) std::ofstream(folder / ("p" + std::to_string(100 + i) + ".brp")) << "x";
  CFrame* frame = new CFrame(CRect(0, 0, 300, 200), nullptr);  // smaller than the panel
  FileBrowserModel model({"brp"});
  ASSERT_TRUE(model.openFolder(folder.string()));
  // The frame is smaller than the panel, yet the panel is fitted inside it, as the next two checks
  // show.
  auto* view = new FileBrowserView(frame->getViewSize(), true, "Save preset", model, "", "brp");
  frame->setModalView(view);
  EXPECT_TRUE(view->getPanel().left >= 0 && view->getPanel().right <= 300);
  EXPECT_TRUE(view->getPanel().top >= 0 && view->getPanel().bottom <= 200);
  frame->platformDrawRect(frame->getViewSize());
  const int32_t rows = view->getVisibleRows();
  ASSERT_LT(rows, 65);
  // A negative wheel delta scrolls down. This large one stops at the last full page, where the
  // first row is 65 minus the visible rows.
  frame->platformOnMouseWheel(CPoint(150, 100), -100.0f, CButtonState());
  EXPECT_EQ(view->getFirstRow(), 65 - rows);  // scrolled to the end and no further
  // A positive delta scrolls back to the top.
  frame->platformOnMouseWheel(CPoint(150, 100), 100.0f, CButtonState());
  EXPECT_EQ(view->getFirstRow(), 0);
  KeyEvent end = virtualKey(VKEY_PAGEDOWN);
  // Twenty PageDowns are more than enough. The selection stops at the last row, 64, the name field
  // takes that file's name, and the list scrolls so that row shows.
  for (int i = 0; i < 20; ++i) frame->platformOnKeyDown(end);
  EXPECT_EQ(view->getSelection(), 64);
  EXPECT_EQ(view->getName(), "p159.brp");
  EXPECT_EQ(view->getFirstRow(), 65 - rows);
  frame->platformDrawRect(frame->getViewSize());
  frame->setModalView(nullptr);
  view->forget();
  frame->forget();
}
