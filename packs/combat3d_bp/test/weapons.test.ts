/** The list of weapons and their stats. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { statsOf, WEAPONS } from "../scripts/weapons.js";

test("every weapon has its own stats", () => {
  assert.equal(new Set(WEAPONS.map((w) => w.id)).size, 5);
  assert.equal(statsOf("quellmar:war_hammer")?.damage, 10);
  assert.equal(statsOf("minecraft:stick"), undefined);
});
