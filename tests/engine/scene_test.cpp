// Scene files: building, references, bindings, deferred loads, and the
// errors that name the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

// A small component type with every kind of field, registered once.
class Panel : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Panel>& type) {
    type.value("count", &Panel::count)
        .value("ratio", &Panel::ratio)
        .value("title", &Panel::title)
        .value("flag", &Panel::flag)
        .value("tint", &Panel::tint)
        .classValue("shared", &Panel::shared)
        .ref("target", &Panel::target)
        .ref("label", &Panel::label, "Text")
        .refList("items", &Panel::items)
        .refList("labels", &Panel::labels, "Text")
        .op("Poke", &Panel::Poke)
        .op("Show", &Panel::Show)
        .op("Jump", &Panel::Jump)
        .op("Toggle", &Panel::Toggle);
  }
  void Awake() override { awokeWithShared = shared; }
  void OnDestroy() override { sharedAtDestroy = shared; }
  void Poke() { calls.push_back("Poke"); }
  void Show(engine::GameObject* panel) { calls.push_back("Show " + (panel ? panel->path() : std::string("null"))); }
  void Jump(int scene) { calls.push_back("Jump " + std::to_string(scene)); }
  void Toggle(bool on) { calls.push_back(on ? "Toggle on" : "Toggle off"); }

  int count = 0;
  float ratio = 0;
  std::string title;
  bool flag = false;
  engine::Color tint;
  engine::GameObject* target = nullptr;
  engine::Text* label = nullptr;
  std::vector<engine::GameObject*> items;
  std::vector<engine::Text*> labels;
  std::vector<std::string> calls;
  int awokeWithShared = -1;
  static inline int shared = 0;
  static inline int sharedAtDestroy = -1;
};

// A single-instance service as the app's services are written: the first
// one survives loads, a later copy destroys its own object while it wakes.
class Service : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Service>&) {}
  void Awake() override {
    if (instance.get()) {
      engine::Destroy(gameObject());
      return;
    }
    instance = engine::Handle<Service>(this);
    engine::SurviveSceneLoads(gameObject());
  }
  void Start() override { ++starts; }
  static inline engine::Handle<Service> instance;
  static inline int starts = 0;
};

class SceneTest : public EngineFixture {
 protected:
  SceneTest() {
    static bool registered = false;
    if (!registered) {
      engine::TypeRegistry().Add<Panel>("Panel");
      engine::TypeRegistry().Add<Service>("Service");
      registered = true;
    }
    scenes = std::filesystem::path(options.sceneListPath).parent_path();
    std::filesystem::create_directories(scenes);
    engine::TypeRegistry().ResetClassWideValues();
    Panel::sharedAtDestroy = -1;
    Service::instance = {};
    Service::starts = 0;
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(scenes / name) << text;
  }

  std::vector<std::string> Check(const std::string& text) {
    Write("check.json", text);
    return runtime().CheckSceneFile((scenes / "check.json").string());
  }

  std::filesystem::path scenes;
};

const char* kMain = R"({
  "objects": [
    { "name": "Canvas", "rect": { "x": 0, "y": 0, "w": 540, "h": 960, "stretch": true },
      "components": [ { "type": "Image", "fields": { "color": "#00317a80", "fillMethod": "vertical" } } ],
      "children": [
        { "name": "s1", "components": [
            { "type": "Text", "fields": { "text": "Hello", "alignment": "left", "fontSize": 40 } } ] },
        { "name": "s2", "active": false, "components": [ { "type": "Text" } ] },
        { "name": "Logic", "components": [
            { "type": "Panel", "fields": {
                "count": 3, "ratio": 2, "title": "T", "flag": true, "tint": "#ff0000",
                "shared": 7, "target": "Canvas/s2", "label": "Canvas/s1",
                "items": ["Canvas/s1", "Canvas/s2"], "labels": ["Canvas/s2", "Canvas/s1"] } } ] },
        { "name": "Go", "rect": { "x": 10, "y": -300, "w": 400, "h": 90 }, "components": [
            { "type": "Button", "onClick": [
                { "target": "Canvas/Logic", "type": "Panel", "op": "Poke" },
                { "target": "Canvas/Logic", "type": "Panel", "op": "Show", "arg": "Canvas/s2" },
                { "target": "Canvas/Logic", "type": "Panel", "op": "Jump", "arg": 2 },
                { "target": "Canvas/Logic", "type": "Panel", "op": "Toggle", "arg": false },
                { "target": "Canvas/s2", "op": "SetActive", "arg": true } ] } ] }
      ] }
  ] })";

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndBindings) {
  Write("scenes.json", R"({ "scenes": { "0": "main.json" } })");
  Write("main.json", kMain);
  runtime().LoadFirstScene(0);
  EXPECT_EQ(runtime().loadedScene(), 0);
  EXPECT_TRUE(HasTrace("scene load 0"));

  auto* canvas = runtime().FindByPath("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->rect().stretch);
  EXPECT_EQ(canvas->rect().size.x, 540);
  auto* image = canvas->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_NEAR(image->color().b, 0x7a / 255.0, 1e-6);
  EXPECT_NEAR(image->color().a, 0x80 / 255.0, 1e-6);
  EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Vertical);

  auto* s1 = runtime().FindByPath("Canvas/s1");
  auto* s2 = runtime().FindByPath("Canvas/s2");
  EXPECT_EQ(s1->GetComponent<engine::Text>()->text(), "Hello");
  EXPECT_EQ(s1->GetComponent<engine::Text>()->alignment, engine::Text::Alignment::Left);
  EXPECT_FALSE(s2->activeSelf());

  auto* panel = runtime().FindByPath("Canvas/Logic")->GetComponent<Panel>();
  EXPECT_EQ(panel->count, 3);
  EXPECT_EQ(panel->ratio, 2.0f);
  EXPECT_EQ(panel->title, "T");
  EXPECT_TRUE(panel->flag);
  EXPECT_EQ(panel->tint, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(panel->target, s2);
  EXPECT_EQ(panel->label, s1->GetComponent<engine::Text>());
  EXPECT_EQ(panel->items, (std::vector<engine::GameObject*>{s1, s2}));
  EXPECT_EQ(panel->labels, (std::vector<engine::Text*>{s2->GetComponent<engine::Text>(), s1->GetComponent<engine::Text>()}));
  // Class-wide values are set before the scene's objects wake.
  EXPECT_EQ(Panel::shared, 7);
  EXPECT_EQ(panel->awokeWithShared, 7);

  auto* button = runtime().FindByPath("Canvas/Go")->GetComponent<engine::Button>();
  ASSERT_EQ(button->bindings().size(), 5u);
  EXPECT_EQ(button->bindings()[1].description, "Panel.Show(Canvas/s2)");
  button->Click();
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Poke", "Show Canvas/s2", "Jump 2", "Toggle off"}));
  EXPECT_TRUE(s2->activeSelf());
}

TEST_F(SceneTest, LoadSceneIsDeferredAndKeepsSurvivorsAndClassValues) {
  Write("scenes.json", R"({ "scenes": { "0": "main.json", "5": "next.json" } })");
  Write("main.json", kMain);
  Write("next.json", R"({ "objects": [ { "name": "Next", "components": [ { "type": "Text" } ] } ] })");
  runtime().LoadFirstScene(0);
  auto* canvas = runtime().FindByPath("Canvas");
  engine::SurviveSceneLoads(runtime().FindByPath("Canvas/s1"));  // not a root: refused
  auto survivor = std::make_unique<engine::GameObject>("Service");
  auto* service = runtime().AddRoot(std::move(survivor));
  engine::SurviveSceneLoads(service);
  frames(1);
  Panel::shared = 9;

  engine::LoadScene(5);
  EXPECT_EQ(runtime().FindByPath("Canvas"), canvas);  // not yet
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 5);
  EXPECT_EQ(runtime().FindByPath("Canvas"), nullptr);
  EXPECT_NE(runtime().FindByPath("Next"), nullptr);
  EXPECT_EQ(runtime().FindByPath("Service"), service);
  EXPECT_EQ(Panel::shared, 9);
  EXPECT_EQ(Panel::sharedAtDestroy, 9);
  EXPECT_TRUE(HasTrace("scene load 5"));
  auto roots = runtime().roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Next");
  EXPECT_EQ(roots[1]->name(), "Service");
  EXPECT_TRUE(HasTrace("log warning Only root objects survive scene loads: Canvas/s1"));
}

TEST_F(SceneTest, ADuplicateServiceGoesBeforeItStartsAndTheFirstOneStays) {
  Write("scenes.json", R"({ "scenes": { "2": "main.json" } })");
  Write("main.json", R"({ "objects": [ { "name": "Ads", "components": [ { "type": "Service" } ] },
                                       { "name": "Canvas" } ] })");
  runtime().LoadFirstScene(2);
  frames(1);
  Service* first = Service::instance.get();
  ASSERT_NE(first, nullptr);
  engine::LoadScene(2);
  frames(1);
  // The new copy woke, found the first one and went at once.
  EXPECT_EQ(Service::instance.get(), first);
  auto roots = runtime().roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Canvas");
  EXPECT_EQ(roots[1], first->gameObject());
  frames(1);
  EXPECT_EQ(Service::starts, 1);
}

TEST_F(SceneTest, ABadSceneToLoadLeavesTheCurrentOne) {
  Write("scenes.json", R"({ "scenes": { "0": "main.json", "1": "bad.json" } })");
  Write("main.json", kMain);
  Write("bad.json", R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })");
  runtime().LoadFirstScene(0);
  engine::LoadScene(1);
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 0);
  EXPECT_NE(runtime().FindByPath("Canvas"), nullptr);
  EXPECT_TRUE(HasTrace("log error Scene 1 not loaded: scenes/bad.json: object X: component Nope: no such component type"));
  engine::LoadScene(4);
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 0);
  EXPECT_TRUE(HasTrace("log error Scene 4 not loaded: scenes/scenes.json: no scene number 4"));
}

TEST_F(SceneTest, LoadFirstSceneThrowsWithEveryProblem) {
  Write("scenes.json", R"({ "scenes": { "0": "bad.json" } })");
  Write("bad.json", R"({ "objects": [ { "name": "X", "components": [ { "type": "Nope" }, { "type": "Text", "fields": { "size": 1 } } ] } ] })");
  try {
    runtime().LoadFirstScene(0);
    FAIL() << "no SceneError";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(e.problems(), (std::vector<std::string>{"scenes/bad.json: object X: component Nope: no such component type",
                                                      "scenes/bad.json: object X: component Text: field size: no such field"}));
  }
  EXPECT_TRUE(runtime().roots().empty());
}

TEST_F(SceneTest, EveryKindOfProblemNamesFileObjectAndField) {
  struct Case {
    const char* name;
    std::string scene;
    std::string problem;  // the first problem reported
  };
  auto one = [](const std::string& components, const std::string& extraObjects = "") {
    return R"({ "objects": [ { "name": "Root", "children": [ { "name": "A", "components": [ )" + components +
           R"( ] } ] } )" + extraObjects + " ] }";
  };
  const std::string file = "scenes/check.json: ";
  const std::vector<Case> cases = {
      {"bad JSON", "{ \"objects\": [ ", ""},
      {"unknown type", one(R"({ "type": "Nope" })"), file + "object Root/A: component Nope: no such component type"},
      {"unknown field", one(R"({ "type": "Panel", "fields": { "x": 1 } })"), file + "object Root/A: component Panel: field x: no such field"},
      {"int given a text", one(R"({ "type": "Panel", "fields": { "count": "3" } })"),
       file + "object Root/A: component Panel: field count: expected an integer, found a text"},
      {"int given a fraction", one(R"({ "type": "Panel", "fields": { "count": 1.5 } })"),
       file + "object Root/A: component Panel: field count: expected an integer, found a number"},
      {"bad colour", one(R"({ "type": "Panel", "fields": { "tint": "#12345" } })"),
       file + "object Root/A: component Panel: field tint: bad colour \"#12345\": expected \"#RRGGBB\", \"#RRGGBBAA\", \"#RGB\", \"#RGBA\" or a colour name"},
      {"bad enum", one(R"({ "type": "Image", "fields": { "fillMethod": "radial" } })"),
       file + "object Root/A: component Image: field fillMethod: bad value: \"radial\" is not one of none|horizontal|vertical"},
      {"missing reference", one(R"({ "type": "Panel", "fields": { "target": "Root/B" } })"),
       file + "object Root/A: component Panel: field target: no object \"Root/B\""},
      {"reference of the wrong kind", one(R"({ "type": "Panel", "fields": { "label": "Root" } })"),
       file + "object Root/A: component Panel: field label: object \"Root\" has no Text"},
      {"list item missing", one(R"({ "type": "Panel", "fields": { "items": ["Root", "Nowhere"] } })"),
       file + "object Root/A: component Panel: field items: item 2: no object \"Nowhere\""},
      {"unknown operation", one(R"({ "type": "Button", "onClick": [ { "target": "Root/A", "type": "Panel", "op": "Nope" } ] }, { "type": "Panel" })"),
       file + "object Root/A: component Button: onClick 1: op: no such operation Panel.Nope"},
      {"binding target without the type", one(R"({ "type": "Button", "onClick": [ { "target": "Root", "type": "Panel", "op": "Poke" } ] })"),
       file + "object Root/A: component Button: onClick 1: target: object \"Root\" has no Panel"},
      {"binding argument of the wrong kind", one(R"({ "type": "Button", "onClick": [ { "target": "Root/A", "type": "Panel", "op": "Jump", "arg": "2" } ] }, { "type": "Panel" })"),
       file + "object Root/A: component Button: onClick 1: arg: Panel.Jump takes an integer"},
      {"SetActive without a flag", one(R"({ "type": "Button", "onClick": [ { "target": "Root", "op": "SetActive" } ] })"),
       file + "object Root/A: component Button: onClick 1: SetActive: \"arg\" must be true or false"},
      {"onClick on a non-button", one(R"({ "type": "Text", "onClick": [] })"),
       file + "object Root/A: component Text: onClick: only a Button has click bindings"},
      {"object without a name", R"({ "objects": [ { "active": true } ] })", file + "object #1: \"name\" must be a text that is not empty"},
      {"active of the wrong kind", R"({ "objects": [ { "name": "R", "active": 1 } ] })", file + "object R: field active: expected a boolean, found an integer"},
      {"unknown object key", R"({ "objects": [ { "name": "R", "child": [] } ] })", file + "object R: unknown key \"child\""},
      {"bad rect", R"({ "objects": [ { "name": "R", "rect": { "w": "wide" } } ] })", file + "object R: rect: field w: expected a number, found a text"},
      {"a box millions of units wide", R"({ "objects": [ { "name": "R", "rect": { "w": 5000000 } } ] })",
       file + "object R: rect: field w: must be from 0 to 100000 units"},
      {"a position far off the screen", R"({ "objects": [ { "name": "R", "rect": { "y": -1e12 } } ] })",
       file + "object R: rect: field y: must be from -100000 to 100000 units"},
      {"a negative size", R"({ "objects": [ { "name": "R", "rect": { "h": -1 } } ] })",
       file + "object R: rect: field h: must not be negative"},
      {"a number beyond a float", one(R"({ "type": "Panel", "fields": { "ratio": 1e300 } })"),
       file + "object Root/A: component Panel: field ratio: number out of range"},
      {"a font millions of units high", one(R"({ "type": "Text", "fields": { "fontSize": 2000000 } })"),
       file + "object Root/A: component Text: field fontSize: bad value: the font size must be above 0 and at most 1000"},
      {"a corner radius below zero", one(R"({ "type": "Image", "fields": { "cornerRadius": -4 } })"),
       file + "object Root/A: component Image: field cornerRadius: bad value: the corner radius must be from 0 to 100000"},
      {"objects not a list", R"({ "objects": {} })", file + "scene: \"objects\" must be a list of objects"},
      {"ambiguous reference", one(R"({ "type": "Panel", "fields": { "target": "Root/A" } })", R"(, { "name": "Root" })"),
       file + "object Root/A: component Panel: field target: \"Root/A\" names more than one object"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto problems = Check(c.scene);
    ASSERT_FALSE(problems.empty());
    if (c.problem.empty()) {
      EXPECT_EQ(problems[0].rfind(file + "bad JSON: ", 0), 0u) << problems[0];
    } else {
      EXPECT_EQ(problems[0], c.problem);
    }
  }
  EXPECT_TRUE(runtime().roots().empty());
  EXPECT_EQ(Panel::shared, 0);
}

TEST_F(SceneTest, ACorrectFileChecksClean) {
  EXPECT_EQ(Check(kMain), std::vector<std::string>{});
  EXPECT_TRUE(runtime().roots().empty());
}

TEST_F(SceneTest, MissingFilesAndBadListsAreErrors) {
  auto missing = runtime().CheckSceneFile((scenes / "absent.json").string());
  EXPECT_EQ(missing, std::vector<std::string>{"scenes/absent.json: cannot read: No such file or directory"});
  Write("scenes.json", R"({ "scenes": { "zero": "main.json" } })");
  EXPECT_THROW(runtime().sceneList(), engine::SceneError);
  Write("scenes.json", R"({ "scenes": { "0": "a.json", "2": "c.json" } })");
  EXPECT_EQ(runtime().sceneList(), (std::vector<std::pair<int, std::string>>{{0, "a.json"}, {2, "c.json"}}));
}

// An object nested `levels` deep, each in the "children" list of the one
// above it.
std::string NestedScene(int levels) {
  std::string text = R"({ "objects": [ )";
  for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [ )";
  for (int i = 0; i < levels; ++i) text += "] }";
  return text + " ] }";
}

// A file nested thousands of levels deep is one clear problem, found before
// anything walks it, whether it is checked, loaded first, or loaded later.
TEST_F(SceneTest, AFileNestedTooDeepIsOneProblemNamingIt) {
  const std::string tooDeep = "scenes/deep.json: line 1: lists and objects nested deeper than 100 levels";
  Write("deep.json", NestedScene(9000));
  EXPECT_EQ(runtime().CheckSceneFile((scenes / "deep.json").string()), std::vector<std::string>{tooDeep});

  Write("scenes.json", R"({ "scenes": { "0": "deep.json", "1": "main.json" } })");
  Write("main.json", kMain);
  try {
    runtime().LoadFirstScene(0);
    ADD_FAILURE() << "no SceneError";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(e.problems(), std::vector<std::string>{tooDeep});
  }
  runtime().LoadFirstScene(1);
  engine::LoadScene(0);
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 1);
  EXPECT_TRUE(HasTrace("log error Scene 0 not loaded: " + tooDeep));

  // A scene list nested too deep is refused the same way.
  Write("scenes.json", "{ \"scenes\": " + std::string(200, '[') + std::string(200, ']') + " }");
  try {
    runtime().sceneList();
    ADD_FAILURE() << "no SceneError";
  } catch (const engine::SceneError& e) {
    EXPECT_EQ(e.problems(),
              std::vector<std::string>{"scenes/scenes.json: line 1: lists and objects nested deeper than 100 levels"});
  }
}

TEST_F(SceneTest, ObjectsNestedWithinTheLimitLoad) {
  // 49 objects deep: 98 levels of children lists and objects, the two
  // around them make 100.
  Write("scenes.json", R"({ "scenes": { "0": "nested.json" } })");
  Write("nested.json", NestedScene(49));
  EXPECT_EQ(runtime().CheckSceneFile((scenes / "nested.json").string()), std::vector<std::string>{});
  runtime().LoadFirstScene(0);
  std::string path = "n";
  for (int i = 1; i < 49; ++i) path += "/n";
  EXPECT_NE(runtime().FindByPath(path), nullptr);
  Write("nested.json", NestedScene(50));
  EXPECT_EQ(runtime().CheckSceneFile((scenes / "nested.json").string()).size(), 1u);
}

}  // namespace
