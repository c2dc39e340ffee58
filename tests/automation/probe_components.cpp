#include "probe_components.h"

#include <stdexcept>

namespace probe {

int Probe::total = 0;

void Probe::Count() {
  ++count;
  ++total;
  engine::log::Info("Count " + std::to_string(count));
}

void Probe::Show(engine::GameObject* panel) {
  panel->SetActive(true);
  engine::log::Info("Show " + panel->name());
}

void Probe::Go(int scene) { engine::log::Info("Go " + std::to_string(scene)); }

void Probe::Flip(bool on) {
  flag = on;
  engine::log::Info(std::string("Flip ") + (on ? "true" : "false"));
}

void Probe::Throw() { throw std::runtime_error("probe failure"); }

void Probe::Later() { StartCoroutine(LaterRun()); }

engine::Routine Probe::LaterRun() {
  co_await engine::WaitSeconds{2.0f};
  engine::log::Warning("Later done");
}

void Probe::Report() {
  const char* platform = engine::Platform() == engine::PlatformKind::Android         ? "android"
                         : engine::Platform() == engine::PlatformKind::EditorWindows ? "editor-windows"
                                                                                     : "desktop";
  engine::log::Info("lang " + engine::SystemLanguage() + " platform " + platform);
}

void Probe::Write(int bytes) {
  std::vector<std::uint8_t> content(static_cast<size_t>(bytes), 'x');
  try {
    engine::files::WriteAllBytes(engine::files::Combine(engine::files::PersistentDataPath(), "probe.txt"), content);
    engine::log::Info("Wrote " + std::to_string(bytes));
  } catch (const engine::files::IoError& e) {
    engine::log::Error(std::string("Write failed: ") + e.what());
  }
}

void Probe::Where() { engine::log::Info("data " + engine::files::PersistentDataPath()); }

void Probe::Quit() { engine::Quit(); }

void Probe::Update() {
  if (engine::input::GetKeyDown(engine::input::Key::Escape)) engine::log::Info("Escape down");
}

void Probe::OnApplicationPause(bool paused) { engine::log::Info(std::string("Pause ") + (paused ? "true" : "false")); }

void Probe::Describe(engine::TypeBuilder<Probe>& type) {
  type.ref("Label", &Probe::Label, "Text")
      .ref("Target", &Probe::Target)
      .ref("Unset", &Probe::Unset)
      .refList("Items", &Probe::Items)
      .value("count", &Probe::count)
      .value("ratio", &Probe::ratio)
      .value("title", &Probe::title)
      .value("flag", &Probe::flag)
      .value("tint", &Probe::tint)
      .classValue("total", &Probe::total)
      .op("Count", &Probe::Count)
      .op("Show", &Probe::Show)
      .op("Go", &Probe::Go)
      .op("Flip", &Probe::Flip)
      .op("Throw", &Probe::Throw)
      .op("Later", &Probe::Later)
      .op("Report", &Probe::Report)
      .op("Write", &Probe::Write)
      .op("Where", &Probe::Where)
      .op("Quit", &Probe::Quit);
}

void Dragger::OnBeginDrag(const engine::PointerEventData& event) {
  ++begins;
  x = event.position.x;
  y = event.position.y;
}

void Dragger::OnDrag(const engine::PointerEventData& event) {
  ++drags;
  x += event.delta.x;
  y += event.delta.y;
  engine::log::Info("Drag " + std::to_string(drags));
}

void Dragger::Describe(engine::TypeBuilder<Dragger>& type) {
  type.value("begins", &Dragger::begins).value("drags", &Dragger::drags).value("x", &Dragger::x).value("y", &Dragger::y);
}

void Pair::Describe(engine::TypeBuilder<Pair>& type) { type.ref("Self", &Pair::Self); }

void Register() {
  auto& registry = engine::TypeRegistry();
  if (registry.Find("Probe")) return;
  registry.Add<Probe>("Probe");
  registry.Add<Dragger>("Dragger");
  registry.Add<Pair>("Pair");
  registry.Add<Twice>("Twice");
  registry.Add<Nowhere>("Nowhere");
}

}  // namespace probe
