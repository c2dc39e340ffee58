/**
 * This pack against its resource pack: the bar the HUD draws for every
 * title the script sends, the sweep particle's name, and the dependency of
 * the manifest. Run in the pack folder, so the files are read by path.
 */
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { BAR_HIDDEN, BAR_MARKER, BAR_PIXELS, barTitle } from "../scripts/charge_bar.js";
import { SWEEP_PARTICLE } from "../scripts/resource_ids.js";

const json = (path: string): any => JSON.parse(readFileSync(path, "utf8"));
const RP = "../java_combat_rp/pack";
const STEP_TEMPLATES = new Set(["hud.java_combat_charge_step", "hud.java_combat_charge_empty"]);

/** The bar's step controls: title they show for, and the fill's width (0: none). */
function barSteps(): Map<string, number> {
  const hud = json(`${RP}/ui/hud_screen.json`);
  const steps = new Map<string, number>();
  for (const entry of hud.java_combat_charge_bar.controls as Record<string, Record<string, unknown>>[]) {
    for (const [name, control] of Object.entries(entry)) {
      const size = control["$fill_size"] as [number, number] | undefined;
      const template = name.split("@")[1];
      assert.ok(template !== undefined && STEP_TEMPLATES.has(template), name);
      steps.set(control["$bar_title"] as string, size === undefined ? 0 : size[0]);
    }
  }
  return steps;
}

test("the HUD draws a bar for every fill the script sends, none for the rest", () => {
  const steps = barSteps();
  for (let fill = 0; fill <= BAR_PIXELS; fill++) {
    assert.equal(steps.get(barTitle(fill)), fill, `fill ${fill}`);
  }
  assert.equal(steps.size, BAR_PIXELS + 1);
  assert.equal(steps.has(BAR_HIDDEN), false);
});

test("the game's title box is hidden for the bar's titles", () => {
  const bindings = json(`${RP}/ui/hud_screen.json`).hud_title_text.bindings as { source_property_name?: string }[];
  const hiding = bindings.map((b) => b.source_property_name ?? "").find((s) => s.includes("-"));
  assert.equal(hiding, `((#hud_title_text_string - '${BAR_MARKER}') = #hud_title_text_string)`);
});

test("the sweep particle is the one the resource pack defines", () => {
  const particle = json(`${RP}/particles/sweep_attack.json`);
  assert.equal(particle.particle_effect.description.identifier, SWEEP_PARTICLE);
});

test("the manifest depends on the resource pack and on the game's script module", () => {
  const manifest = json("pack/manifest.json");
  const rp = json(`${RP}/manifest.json`).header;
  const deps = manifest.dependencies as { uuid?: string; version: unknown; module_name?: string }[];
  assert.deepEqual(deps.find((d) => d.uuid === rp.uuid)?.version, rp.version);
  // Which version, against the games the manifest admits, the build checks (tools/packtools/modules.py).
  assert.ok(deps.some((d) => d.module_name === "@minecraft/server"));
  const script = (manifest.modules as { type: string; entry?: string }[]).find((m) => m.type === "script");
  assert.equal(script?.entry, "scripts/main.js");
});
