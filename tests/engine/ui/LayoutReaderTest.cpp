/*
 * Turns layout text into widget trees and checks the result from four sides: the properties of a
 * full sample, a save and load round trip, the refusal of malformed input, and the widget names
 * that source code looks up. The first three go through LayoutReader with the UI fixture, while
 * the last runs checkLayouts over whole folders in plain tests. Fixture and resource paths start
 * at sourceDir(), so the program has to run in the source root or have ZYN_SOURCE_DIR set.
 */
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "engine/testing/LayoutCheck.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

std::string sourceDir() {
  const char* s = std::getenv("ZYN_SOURCE_DIR");
  return s ? s : ".";
}

// Yields an empty string when the file cannot be opened. The reader refuses empty input, so a
// wrong source folder shows up as a failed null check in the tests that load the sample.
std::string fixture(const std::string& rel) {
  std::ifstream in(sourceDir() + "/tests/engine/ui/fixtures/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LayoutReaderTest : public UiFixture {};

TEST_F(LayoutReaderTest, ReadsEveryKindAndProperty) {
  Panel* root = LayoutReader::widgetFromBytes(fixture("layouts/Sample.json"), "Sample.json");
  ASSERT_NE(root, nullptr);
  layer->addWidget(root);
  EXPECT_EQ(root->getSize(), Size(640, 960));
  auto* msg = dynamic_cast<LabelWidget*>(root->getWidgetByName("txt_msg"));
  // The cast gives null both for a missing name and for a widget of another kind. ASSERT ends the
  // test there, before the pointer is used.
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->getStringValue(), "A873");
  EXPECT_EQ(msg->getFontName(), "res/minijian.ttf");
  EXPECT_EQ(msg->getColor(), Color3B(255, 255, 0));
  EXPECT_EQ(msg->getSize().width, 400);
  auto* yes = dynamic_cast<Button*>(root->getWidgetByName("btn_YES"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->getTag(), 3);
  EXPECT_EQ(yes->getTitleText(), "A1");
  EXPECT_EQ(yes->getSize(), Size(100, 40));
  EXPECT_TRUE(yes->isPressedActionEnabled());
  EXPECT_FALSE(root->getWidgetByName("btn_No")->isVisible());
  auto* view = dynamic_cast<ScrollView*>(root->getWidgetByName("dragView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getInnerContainerSize(), Size(467, 900));
  EXPECT_EQ(view->getItems().size(), 1u);
  auto* bar = dynamic_cast<LoadingBar*>(root->getWidgetByName("bar_exp"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getPercent(), 30);
  EXPECT_EQ(bar->getSize(), Size(290, 14));
  EXPECT_EQ(bar->getDirection(), LoadingBarDirection::Right);
  EXPECT_EQ(root->getWidgetByName("num")->getSize(), Size(60, 30));
  auto* field = dynamic_cast<TextField*>(root->getWidgetByName("wordField"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getMaxLength(), 20);
  auto* pages = dynamic_cast<PageView*>(root->getWidgetByName("pages"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->getPageCount(), 2);
  Widget* box = root->getWidgetByName("placeholder_box");
  EXPECT_EQ(box->getScaleY(), 2);
  EXPECT_EQ(box->getOpacity(), 128);
  // A loaded tree is live: its buttons take taps.
  EXPECT_TRUE(driver.tap("btn_YES"));
  // This button was loaded as invisible, so the driver must refuse the tap.
  EXPECT_FALSE(driver.tap("btn_No"));
}

TEST_F(LayoutReaderTest, SaveThenLoadGivesTheSameTree) {
  Panel* first = LayoutReader::widgetFromBytes(fixture("layouts/Sample.json"), "Sample.json");
  ASSERT_NE(first, nullptr);
  std::string saved = LayoutReader::toText(first);
  Panel* second = LayoutReader::widgetFromBytes(saved, "saved");
  ASSERT_NE(second, nullptr);
  // Trees are compared through their saved text: saving the reloaded tree must give the same text
  // again. A property lost by the very first save would go unnoticed here, which is why the text
  // is also compared with the source below.
  EXPECT_EQ(LayoutReader::toText(second), saved);
  // The saved form keeps what the source said.
  auto original = nlohmann::json::parse(fixture("layouts/Sample.json"));
  auto round = nlohmann::json::parse(saved);
  // Confirms that index 2 is the expected widget, as the checks around it address children by
  // position.
  EXPECT_EQ(round["root"]["children"][2]["name"], "btn_YES");
  EXPECT_EQ(round["root"]["children"][2]["title"], original["root"]["children"][2]["title"]);
  EXPECT_EQ(round["root"]["children"][4]["innerSize"], original["root"]["children"][4]["innerSize"]);
  EXPECT_EQ(round["root"]["children"][8]["children"].size(), 2u);

  // Through a real file and the search paths.
  std::string path = ::testing::TempDir() + "ui-roundtrip.json.ljs";
  ASSERT_TRUE(LayoutReader::saveToFile(second, path));
  Panel* third = LayoutReader::widgetFromFile(path);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(LayoutReader::toText(third), saved);
}

TEST_F(LayoutReaderTest, MalformedFilesLogOneLineAndYieldNull) {
  // Apart from the inputs that are not a JSON object at all, each entry is a small layout that
  // breaks one rule. Among them are a missing or unsupported version, a root that is not a Panel,
  // unknown keys and kinds, and a size with one number. Others are just out of range, such as
  // colour 256 or percent 101. A PageView with a Button as its child is refused, and so are a
  // two-character startChar and a tag given as text.
  const char* cases[] = {
      "",
      "{",
      "[]",
      "\xFF\xFE garbage",
      R"({"root": {"type": "Panel"}})",
      R"({"version": 2, "root": {"type": "Panel"}})",
      R"({"version": 1})",
      R"({"version": 1, "root": {"type": "Button"}})",
      R"({"version": 1, "root": {"type": "Panel"}, "extra": 1})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"name": "x"}]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Slider"}]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Button", "titel": "A1"}]}})",
      R"({"version": 1, "root": {"type": "Panel", "size": [640]}})",
      R"({"version": 1, "root": {"type": "Panel", "size": [-1, 5]}})",
      R"({"version": 1, "root": {"type": "Panel", "color": [256, 0, 0]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": {"type": "Button"}}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "LoadingBar", "percent": 101}]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Label", "hAlign": "middle"}]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "PageView", "children": [{"type": "Button"}]}]}})",
      R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "AtlasLabel", "startChar": "01"}]}})",
      R"({"version": 1, "root": {"type": "Panel", "tag": "3"}})",
  };
  for (const char* c : cases) {
    // Cleared on every pass so that the count covers this input alone; a second line for the same
    // fault fails the test as well.
    h.log().clear();
    EXPECT_EQ(LayoutReader::widgetFromBytes(c, "bad.json.ljs"), nullptr) << c;
    EXPECT_EQ(h.log().count("layout bad.json.ljs: "), 1u) << c;
  }
  // Builds 100 panels nested inside the root panel, with every bracket closed. The text is valid
  // JSON with known kinds and keys, so the nesting depth is what gets it refused.
  std::string deep = R"({"version": 1, "root": {"type": "Panel", "children": [)";
  for (int i = 0; i < 100; ++i) deep += R"({"type": "Panel", "children": [)";
  for (int i = 0; i < 100; ++i) deep += "]}";
  deep += "]}}";
  EXPECT_EQ(LayoutReader::widgetFromBytes(deep, "deep"), nullptr);
  h.log().clear();
  EXPECT_EQ(LayoutReader::widgetFromFile("res/CH_Nowhere.json.ljs"), nullptr);
  EXPECT_TRUE(h.log().contains("layout res/CH_Nowhere.json.ljs: cannot be read"));
}

TEST(LayoutCheckTest, ReportsMisspeltNamesAgainstTheLoadedLayout) {
  auto report = testing::checkLayouts(sourceDir() + "/tests/engine/ui/fixtures/layouts",
                                      {sourceDir() + "/tests/engine/ui/fixtures/src"});
  ASSERT_EQ(report.problems.size(), 1u);
  // Names are matched with their case: the source asks for "btn_Yes" while the layout has
  // "btn_YES". The report gives the source file and line of the lookup.
  EXPECT_NE(report.problems[0].find("SampleLayer.cpp:6: \"btn_Yes\" is not in Sample.json"), std::string::npos)
      << report.problems[0];
  EXPECT_EQ(report.checkedLookups, 4u);
  // A source that cannot be matched to a layout is listed apart and does not count as a problem.
  ASSERT_EQ(report.unchecked.size(), 1u);
  EXPECT_NE(report.unchecked[0].find("Unbound.cpp"), std::string::npos);
}

// The real resources: every shipped layout parses and every screen finds its widgets.
TEST(LayoutCheckTest, ShippedLayoutsAndScreensAgree) {
  auto report = testing::checkLayouts(sourceDir() + "/res-src/layouts", {sourceDir() + "/src"});
  // ADD_FAILURE does not stop the test, so one run shows all the problems.
  for (const std::string& p : report.problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace engine
