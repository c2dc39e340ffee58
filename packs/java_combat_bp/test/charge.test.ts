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
  SWING_HIT_WINDOW_TICKS,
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

test("a hit after its swing's event uses the charge that swing ended", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 100);
  assert.equal(noteHit(state, 101), 1);
  // The hit itself restarted the charge.
  assert.equal(indicatorCharge(state, 101), 0);
});

test("a hit long after the last swing uses the charge built since", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 100);
  const charge = noteHit(state, 100 + SWING_HIT_WINDOW_TICKS + 3);
  assert.equal(charge, hitCharge(SWING_HIT_WINDOW_TICKS + 3, SWORD));
});

test("a swing's charge counts for one hit only", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 100);
  assert.equal(noteHit(state, 100), 1);
  assert.equal(noteHit(state, 101), hitCharge(1, SWORD));
});

test("a hit whose swing event comes later is rated by the charge before the hit", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 10);
  // Five ticks later: hit first, then its swing.
  assert.equal(noteHit(state, 16), hitCharge(6, SWORD));
  noteSwing(state, 16);
  assert.equal(indicatorCharge(state, 16), 0);
});

test("spamming swings keeps every hit weak", () => {
  const state = newChargeState(0, "minecraft:iron_sword", SWORD);
  noteSwing(state, 50);
  noteSwing(state, 52);
  assert.ok(noteHit(state, 53) < 0.25);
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
