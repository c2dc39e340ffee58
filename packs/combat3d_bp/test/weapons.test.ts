/** Each weapon's own mechanic, as plain rules. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { SHIELD_DISABLE_TICKS, shieldBreak } from "../scripts/battle_axe.js";
import { daggerDamage, isBehind } from "../scripts/dagger.js";
import { angleBetween } from "../scripts/geometry.js";
import { cleaveDamage, cleaveTargets, inArc } from "../scripts/long_sword.js";
import { extendedReachTarget } from "../scripts/spear.js";
import { canSlam, slamDamage, slamHits } from "../scripts/war_hammer.js";
import { statsOf, WEAPONS } from "../scripts/weapons.js";

const at = (x: number, z: number, y = 0) => ({ x, y, z });

test("angles between flat directions", () => {
  assert.equal(angleBetween({ x: 1, z: 0 }, { x: 1, z: 0 }), 0);
  assert.ok(Math.abs(angleBetween({ x: 1, z: 0 }, { x: 0, z: 1 }) - 90) < 1e-9);
  assert.equal(angleBetween({ x: 1, z: 0 }, { x: -1, z: 0 }), 180);
  assert.equal(angleBetween({ x: 0, z: 0 }, { x: 1, z: 0 }), 180, "no direction is never in front");
});

test("the dagger strikes from behind within 60° of the mob's back", () => {
  // The mob at the origin looks along +z; its back faces -z.
  const look = at(0, 1);
  const cases: [string, { x: number; y: number; z: number }, boolean][] = [
    ["straight behind", at(0, -2), true],
    ["behind, 45° off", at(1.4, -1.4), true],
    ["beside", at(2, 0), false],
    ["in front", at(0, 2), false],
    ["70° off the back", at(Math.sin((70 * Math.PI) / 180) * 2, -Math.cos((70 * Math.PI) / 180) * 2), false],
  ];
  for (const [what, attacker, behind] of cases) assert.equal(isBehind(at(0, 0), look, attacker), behind, what);
  assert.equal(daggerDamage(5, true), 10);
  assert.equal(daggerDamage(5, false), 5);
});

test("the spear lands only what the normal reach misses, up to 5 blocks, not through blocks", () => {
  const cases: [string, { id: string; distance: number }[], number | undefined, string | undefined][] = [
    ["nothing along the look", [], undefined, undefined],
    ["within normal reach: the game's own hit", [{ id: "a", distance: 2.5 }], undefined, undefined],
    ["beyond normal reach", [{ id: "a", distance: 4.2 }], undefined, "a"],
    ["nearest of several", [{ id: "far", distance: 4.8 }, { id: "near", distance: 3.4 }], undefined, "near"],
    ["a near mob shields the far one", [{ id: "far", distance: 4.5 }, { id: "near", distance: 2 }], undefined, undefined],
    ["too far", [{ id: "a", distance: 5.5 }], undefined, undefined],
    ["behind a wall", [{ id: "a", distance: 4 }], 3.5, undefined],
    ["wall behind the mob", [{ id: "a", distance: 4 }], 4.6, "a"],
  ];
  for (const [what, hits, block, expected] of cases) assert.equal(extendedReachTarget(hits, block)?.id, expected, what);
});

test("the slam hurts less towards its edge and nothing outside", () => {
  const cases: [number, number][] = [
    [0, 8],
    [1.5, 6],
    [3, 4],
    [3.01, 0],
  ];
  for (const [d, damage] of cases) assert.equal(slamDamage(d), damage, `${d} blocks`);
});

test("the slam spares the player and its pets and may not repeat during its rest", () => {
  const hits = slamHits("me", at(0, 0), [
    { id: "me", location: at(0, 0), hostileToAttacker: true },
    { id: "zombie", location: at(1.5, 0), hostileToAttacker: true },
    { id: "dog", location: at(1, 0), hostileToAttacker: false },
    { id: "far", location: at(5, 0), hostileToAttacker: true },
  ]);
  assert.deepEqual(hits, [{ id: "zombie", damage: 6 }]);
  assert.equal(canSlam(true, 100, undefined), true, "first slam");
  assert.equal(canSlam(true, 159, 100), false, "still resting");
  assert.equal(canSlam(true, 160, 100), true, "rest over");
  assert.equal(canSlam(false, 500, undefined), false, "in the air");
});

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

test("every weapon has its own stats", () => {
  assert.equal(new Set(WEAPONS.map((w) => w.id)).size, 5);
  assert.equal(statsOf("quellmar:war_hammer")?.damage, 10);
  assert.equal(statsOf("minecraft:stick"), undefined);
});
