// The file selector's contract with its callers.
#include <gtest/gtest.h>

#include "platform/gui/controls/CNewFileSelector.h"

namespace {

// The answer the fake dialog gives on its next run. Every Selector shares it, so the test sets it
// before each runModal.
std::vector<std::string> answer;
// Whether the fake dialog reports a choice. With false, runModal must report no files even when
// answer still holds some.
bool chosen = false;

class Selector : public CNewFileSelector {
 public:
  Selector(CFrame* parent, Style style) : CNewFileSelector(parent, style) {}

 protected:
  // Takes the place of the platform dialog: it copies answer into selectedFiles and returns
  // chosen, so the base runModal's handling of cancels and empty answers is what gets checked.
  bool runModalInternal() override {
    selectedFiles = answer;
    return chosen;
  }
};

// The factory given to setFactory, so that create can return a Selector with the requested style.
CNewFileSelector* make(CFrame* parent, CNewFileSelector::Style style) { return new Selector(parent, style); }

}  // namespace

TEST(CNewFileSelector, NoFactoryNoSelector) {
  CNewFileSelector::setFactory(nullptr);
  EXPECT_EQ(CNewFileSelector::create(nullptr), nullptr);
}

TEST(CNewFileSelector, ChosenCancelledAndSeveralFiles) {
  CNewFileSelector::setFactory(make);
  CNewFileSelector* s = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getStyle(), CNewFileSelector::kSelectSaveFile);
  s->setDefaultExtension(CFileExtension("Brantel Preset", "brp"));
  ASSERT_NE(s->getDefaultExtension(), nullptr);
  EXPECT_EQ(s->getDefaultExtension()->getExtension(), "brp");

  answer = {"/a/b.brp"};
  chosen = true;
  EXPECT_TRUE(s->runModal());
  EXPECT_EQ(s->getNumSelectedFiles(), 1);
  EXPECT_STREQ(s->getSelectedFile(0), "/a/b.brp");
  EXPECT_EQ(s->getSelectedFile(1), nullptr);
  EXPECT_EQ(s->getSelectedFile(-1), nullptr);

  chosen = false;  // a cancel chooses nothing, whatever the dialog left
  EXPECT_FALSE(s->runModal());
  EXPECT_EQ(s->getNumSelectedFiles(), 0);

  answer = {"/a/b.brp", "/a/c.brp"};
  chosen = true;
  EXPECT_TRUE(s->runModal());
  EXPECT_EQ(s->getNumSelectedFiles(), 2);

  // An empty answer with chosen still true: runModal returns false, so a choice with no files
  // counts as none.
  answer = {};
  EXPECT_FALSE(s->runModal());
  s->forget();
  // Resetting the factory keeps later tests from getting a Selector.
  CNewFileSelector::setFactory(nullptr);
}
