/** Sweep eligibility, the mobs a sweep reaches, its damage and direction. */
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  type Box,
  canSweep,
  horizontalDirection,
  sweepDamage,
  sweepParticleLocation,
  sweepTargets,
  type SweepCandidate,
  type Vec3,
} from "../scripts/sweep.js";

const standing = { onGround: true, falling: false, sprinting: false, inWater: false, climbing: false };

test("only a full, grounded, non-sprinting sword hit sweeps", () => {
  const cases: [string, number, boolean, typeof standing, boolean][] = [
    ["full sword hit standing", 1, true, standing, true],
    ["charge just above 0.9", 0.91, true, standing, true],
    ["charge 0.9 is not full", 0.9, true, standing, false],
    ["half charge", 0.5, true, standing, false],
    ["not a sword", 1, false, standing, false],
    ["falling: a critical hit", 1, true, { ...standing, onGround: false, falling: true }, false],
    ["in the air", 1, true, { ...standing, onGround: false }, false],
    ["sprinting", 1, true, { ...standing, sprinting: true }, false],
  ];
  for (const [what, charge, sword, motion, sweeps] of cases) {
    assert.equal(canSweep(charge, sword, motion), sweeps, what);
  }
});

test("a sweep deals 1 plus the Sweeping Edge share", () => {
  const cases: [number, number, number][] = [
    [7, 0, 1],
    [6, 1, 4],
    [10, 3, 8.5],
  ];
  for (const [hit, level, damage] of cases) assert.equal(sweepDamage(hit, level), damage, `${hit} at level ${level}`);
});

function mob(id: string, x: number, z: number, y = 0): SweepCandidate {
  const location: Vec3 = { x, y, z };
  const box: Box = { center: { x, y: y + 0.975, z }, extent: { x: 0.3, y: 0.975, z: 0.3 } };
  return { id, location, box, hostileToAttacker: true };
}

test("the sweep reaches mobs next to the struck one and spares the rest", () => {
  const player = { id: "player", location: { x: 0, y: 0, z: 0 } };
  const struck = mob("struck", 0, 2);
  const candidates = [
    mob("player", 0, 0),
    struck,
    mob("beside", 1.2, 2),
    mob("behind struck", 0, 2.9),
    mob("too far sideways", 2, 2),
    mob("out of reach of the player", 0.5, 3.2),
    mob("high above", 0, 2, 2.5),
    { ...mob("own pet", -1, 2), hostileToAttacker: false },
  ];
  const reached = sweepTargets(player, { id: struck.id, box: struck.box }, candidates).map((c) => c.id);
  assert.deepEqual(reached, ["beside", "behind struck"]);
});

test("the push follows the look, flattened", () => {
  const dir = horizontalDirection({ x: 3, y: -5, z: 4 });
  assert.ok(Math.abs(dir.x - 0.6) < 1e-9 && Math.abs(dir.z - 0.8) < 1e-9);
  assert.deepEqual(horizontalDirection({ x: 0, y: 1, z: 0 }), { x: 0, z: 0 });
});

test("the crescent appears a block ahead at half the player's height", () => {
  const at = sweepParticleLocation({ x: 10, y: 64, z: -3 }, { x: 0, y: 0.2, z: -1 }, 1.8);
  assert.deepEqual(at, { x: 10, y: 64.9, z: -4 });
});
