// The add-on exporter: copies the chosen add-on package byte for byte out
// of the app's read-only assets into its persistent data folder and hands
// the copy to the content opener, which has the system open it with the app
// registered for the file type (Minecraft imports the add-on).
//
// Each press starts a new, independent export run on this component; the
// component keeps nothing between presses. A run first has the package
// reader look at the package in the assets (its central directory and
// manifests), copies it only when that finds a whole add-on package and the
// read succeeds, and hands it off only when the write succeeded. An add-on
// whose packs need packs of another of the app's packages, which the game
// does not have yet, takes that package with it, handed off first. Every
// step that touches the disk runs off the main thread, so no frame waits on
// it. What became of the hand-off is written to `status` in the device's
// language, and the card shows each pack and the next step.
#pragma once

#include <string>

#include "export/HandOffCard.h"
#include "export/handoff_card.h"
#include "platform/content_opener.h"
#include "platform/engine.h"

class AddonExporter : public engine::Component {
 public:
  // The line of the screen that says what became of the last hand-off;
  // optional. It says what the scene gives it each time the screen is
  // shown and when a press starts, so that it never speaks of another
  // add-on or an earlier press.
  engine::Text* status = nullptr;
  // The card that shows each pack and the next step after a press, or why
  // nothing was installed; optional. Hidden as the line is cleared.
  HandOffCard* card = nullptr;

  void Awake() override;
  void OnEnable() override;

  // Exports the add-on that SelectMod.MOD names (1 to 4); any other value
  // does nothing.
  void OpenFile1();
  // Always exports add-on 2.
  void OpenFile2();
  // Always exports add-on 3.
  void OpenFile3();

  static void Describe(engine::TypeBuilder<AddonExporter>& type);

 private:
  engine::Routine BeginDownloadingContent1();
  engine::Routine BeginDownloadingContent2();
  engine::Routine BeginDownloadingContent3();
  engine::Routine BeginDownloadingContent4();

  // One export run: read the asset, check it, write the copy, hand it off.
  engine::Routine ExportRun(std::string fileName);
  // The line, and the card for what the press came to.
  void Tell(const exporting::PressOutcome& outcome, const std::string& line);
  void Say(const std::string& message);
  // Back to the line the scene gives.
  void ClearStatus();

  std::string idleStatus_;
};
