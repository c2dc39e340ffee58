/**
 * Opens a fake world with behaviour packs loaded in a given order: their
 * item definitions, then their built scripts (as the build staged them, in
 * $STAGED_PACKS/<pack folder>/), each in early execution as the game loads
 * a pack's entry. Every world is new: its own fake module and its own copy
 * of each pack's script modules.
 */
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import type { FakeGame } from "./fake/game.js";

export const JAVA_COMBAT = "java_combat_bp";
export const WEAPONS = "combat3d_bp";

const SERVER_URL = new URL("./fake/server.js", import.meta.url).href;
let worlds = 0;

function stagedPacks(): string {
  const staged = process.env["STAGED_PACKS"];
  if (staged === undefined) throw new Error("STAGED_PACKS is not set: it names the folder of the staged packs");
  return staged;
}

/** The entry script of a staged pack, as its manifest names it. */
function entryOf(packDir: string): string {
  const manifest = JSON.parse(readFileSync(join(packDir, "manifest.json"), "utf8"));
  const script = (manifest.modules as { type: string; entry?: string }[]).find((m) => m.type === "script");
  if (script?.entry === undefined) throw new Error(`${packDir}: the manifest has no script module`);
  return join(packDir, script.entry);
}

export async function openWorld(packs: readonly string[]): Promise<FakeGame> {
  const id = ++worlds;
  const server = (await import(`${SERVER_URL}?world=${id}`)) as typeof import("./fake/server.js");
  const game = server.game;
  for (const pack of packs) {
    const dir = join(stagedPacks(), pack);
    game.loadItems(dir);
    await game.loadScript(pathToFileURL(entryOf(dir)).href);
  }
  return game;
}
