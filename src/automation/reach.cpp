#include "automation/reach.h"

#include "desktop/render/hit_test.h"
#include "desktop/render/layout.h"

namespace automation {

namespace {

// Where a finger on the object's centre lands, by the window's own hit
// test: why the tap does not reach the object's button; empty when it does.
std::string CoveredAtItsCentre(Session& s, const engine::GameObject& object) {
  const render::Hit hit = render::HitTest(s.runtime().roots(), render::LayoutOf(object).Centre());
  if (hit.buttonObject == &object) return "";
  if (!hit.target) return "nothing at the object's centre takes a tap";
  return "covered by " + hit.target->path();
}

}  // namespace

std::string Unreachable(Session& s, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) {
    return object.activeSelf() ? "the object is not active in the hierarchy (a parent is inactive)"
                               : "the object is inactive";
  }
  switch (s.standIns().ads().shown()) {
    case standins::AdStandin::Shown::Interstitial: return "covered by the interstitial on screen";
    case standins::AdStandin::Shown::Rewarded: return "covered by the rewarded video on screen";
    default: break;
  }
  if (s.standIns().consent().formShown()) return "covered by the consent form";
  return "";
}

std::string TapProblem(Session& s, const engine::GameObject& object) {
  if (std::string problem = Unreachable(s, object); !problem.empty()) return problem;
  auto* button = object.GetComponent<engine::Button>();
  if (!button) return "the object has no button";
  if (!button->interactable) return "the button is not interactable";
  return CoveredAtItsCentre(s, object);
}

}  // namespace automation
