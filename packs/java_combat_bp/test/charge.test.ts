/** The charge: how it builds, and how swings, hits and item changes restart it. */
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  chargeAfter,
  cooldownTicks,
  hitCharge,
  indicatorCharge,
  newChargeState,
  noteHeldItem,
  noteHit,
  noteSwing,
  OWN_SWING_TICKS,
} from "../scripts/charge.js";

const SWORD = 1.6;

test("the charge grows linearly to full over 20 / speed ticks and stays full", () => {
  const cases: [number, number][] = [
    [0, 0],
    [2.5, 0.2],
    [6.25, 0.5],
    [12.5, 1],
    [40, 1],
  ];
  for (const [ticks, charge] of cases) assert.equal(chargeAfter(ticks, SWORD), charge, `${ticks} ticks`);
  // A wooden spear's 13 ticks come out as 13.000000000000002 in floating point; still full at 13.
  assert.equal(chargeAfter(13, 1 / 0.65), 1);
  assert.ok(chargeAfter(12, 1 / 0.65) < 1);
});

test("a hit is rated half a tick ahead of the indicator", () => {
  assert.equal(hitCharge(0, SWORD), 0.04);
  assert.equal(hitCharge(12, SWORD), 1);
  assert.equal(chargeAfter(12, SWORD), 0.96);
});

test("a speed that is not positive is refused", () => {
  assert.throws(() => cooldownTicks(0), RangeError);
  assert.throws(() => cooldownTicks(-1), RangeError);
});

test("a swing restarts the charge", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  assert.equal(indicatorCharge(state, 20), 1);
  noteSwing(state, 20);
  assert.equal(indicatorCharge(state, 20), 0);
  assert.equal(indicatorCharge(state, 26.25), 0.5);
});

test("a hit is rated by the charge since the last swing that was not its own, in either order", () => {
  // Each case: the events after a full charge (a swing at 0, then 40 ticks), and the hit's expected charge.
  type Step = ["swing" | "hit", number];
  const cases: [string, Step[], number][] = [
    ["own swing reported after the hit, same tick", [["hit", 40], ["swing", 40]], 1],
    ["own swing reported a tick before the hit", [["swing", 40], ["hit", 41]], 1],
    ["own swing reported a tick after the hit", [["hit", 40], ["swing", 41]], 1],
    ["a miss, then a hit two ticks later", [["swing", 40], ["hit", 42], ["swing", 42]], hitCharge(2, SWORD)],
    ["a miss, then a hit three ticks later", [["swing", 40], ["hit", 43], ["swing", 43]], hitCharge(3, SWORD)],
    ["two misses, then a hit", [["swing", 40], ["swing", 45], ["hit", 50], ["swing", 50]], hitCharge(5, SWORD)],
  ];
  for (const [what, steps, expected] of cases) {
    const state = newChargeState(0, "minecraft:iron_sword", SWORD);
    noteSwing(state, 0);
    let rated: number | undefined;
    for (const [kind, tick] of steps) {
      if (kind === "swing") noteSwing(state, tick);
      else rated = noteHit(state, tick);
    }
    assert.equal(rated, expected, what);
  }
});

test("the hit and its own swing restart the charge once, at the hit", () => {
  for (const order of ["hit first", "swing first"]) {
    const state = newChargeState(0, "minecraft:iron_sword", SWORD);
    if (order === "hit first") {
      noteHit(state, 40);
      noteSwing(state, 40);
    } else {
      noteSwing(state, 39);
      noteHit(state, 40);
    }
    assert.equal(indicatorCharge(state, 46.25), 0.5, order);
    // The next hit, with its own swing after it, is rated from the first hit.
    assert.equal(noteHit(state, 46), hitCharge(6, SWORD), order);
  }
});

test("a swing's charge counts for one hit only", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 100);
  assert.equal(noteHit(state, 100 + OWN_SWING_TICKS), 1);
  assert.equal(noteHit(state, 100 + OWN_SWING_TICKS + 2), hitCharge(2, SWORD));
});

test("the hits of one attack in one tick share its rating", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  assert.equal(noteHit(state, 40), 1);
  assert.equal(noteHit(state, 40), 1);
  noteSwing(state, 40);
  assert.equal(noteHit(state, 43), hitCharge(3, SWORD));
});

test("spamming swings keeps every hit weak", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 50);
  noteSwing(state, 52);
  // The swing at 52 is the hit's own; the charge counts from the one at 50.
  assert.equal(noteHit(state, 53), hitCharge(3, SWORD));
  assert.ok(hitCharge(3, SWORD) < 0.3);
});

test("an item of another kind restarts the charge with its own speed", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  assert.equal(noteHeldItem(state, 30, "minecraft:iron_sword", SWORD), false);
  assert.equal(indicatorCharge(state, 30), 1);
  assert.equal(noteHeldItem(state, 30, "minecraft:wooden_axe", 0.8), true);
  assert.equal(indicatorCharge(state, 30), 0);
  assert.equal(indicatorCharge(state, 42.5), 0.5);
  assert.equal(noteHeldItem(state, 50, undefined, 4), true);
  assert.equal(indicatorCharge(state, 55), 1);
});

test("an item change forgets the swing before it", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 100);
  noteHeldItem(state, 101, "minecraft:stick", 4);
  assert.equal(noteHit(state, 102), hitCharge(1, 4));
});
