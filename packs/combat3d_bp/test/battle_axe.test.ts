/** The battle axe breaking shields. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { SHIELD_DISABLE_TICKS, shieldBreak } from "../scripts/battle_axe.js";

test("the battle axe stops a raised shield and wears it by a quarter", () => {
  assert.equal(shieldBreak({ blocking: false, holdsShield: true, damage: 0, maxDurability: 336 }), undefined);
  assert.equal(shieldBreak({ blocking: true, holdsShield: false, damage: 0, maxDurability: 336 }), undefined);
  assert.deepEqual(shieldBreak({ blocking: true, holdsShield: true, damage: 10, maxDurability: 336 }), {
    disableTicks: SHIELD_DISABLE_TICKS,
    newDamage: 94,
    breaks: false,
  });
  assert.equal(shieldBreak({ blocking: true, holdsShield: true, damage: 300, maxDurability: 336 })?.breaks, true);
});
