/** The war hammer's ground slam. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { canSlam, slamDamage, slamHits } from "../scripts/war_hammer.js";

const at = (x: number, z: number, y = 0) => ({ x, y, z });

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
