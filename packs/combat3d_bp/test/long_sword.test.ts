/** The long sword's sweep. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { cleaveDamage, cleaveTargets, inArc } from "../scripts/long_sword.js";

const at = (x: number, z: number, y = 0) => ({ x, y, z });

test("the long sword cuts the mobs in its front arc only", () => {
  const player = { id: "me", location: at(0, 0), look: at(0, 1) };
  const mob = (id: string, x: number, z: number, hostile = true) => ({ id, location: at(x, z), hostileToAttacker: hostile });
  const cut = cleaveTargets(player, "struck", [
    mob("me", 0, 0),
    mob("struck", 0, 1.5),
    mob("front left", 1, 1.5),
    mob("front right", -1.2, 1.6),
    mob("beside", 2, 0),
    mob("behind", 0, -1),
    mob("too far", 0, 3),
    mob("pet", 0.2, 1, false),
  ]).map((m) => m.id);
  assert.deepEqual(cut, ["front left", "front right"]);
  assert.equal(inArc(at(0, 0), at(0, 1), at(0, 2.5)), true, "edge of the radius");
  assert.equal(cleaveDamage(8), 4);
});
