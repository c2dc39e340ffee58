/** Damage scaling with the charge and the enchantment part of a hit. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { baseDamageMultiplier, enchantmentBonus, hitDamage, NO_ENCHANTMENTS } from "../scripts/damage.js";

const standing = { onGround: true, falling: false, sprinting: false, inWater: false, climbing: false };
const falling = { ...standing, onGround: false, falling: true };
const scaledDamage = (full: number, enchantment: number, charge: number) => hitDamage(full, enchantment, charge, standing);

const near = (actual: number, expected: number, what: string) =>
  assert.ok(Math.abs(actual - expected) < 1e-9, `${what}: ${actual} is not ${expected}`);

test("the base part is multiplied by 0.2 + 0.8 × charge²", () => {
  const cases: [number, number][] = [
    [0, 0.2],
    [0.5, 0.4],
    [1, 1],
  ];
  for (const [charge, multiplier] of cases) near(baseDamageMultiplier(charge), multiplier, `charge ${charge}`);
});

test("the enchantment part scales with the charge alone", () => {
  // A full hit of 10.75: 7 from the sword, 3.75 from Sharpness III.
  const cases: [number, number][] = [
    [1, 10.75],
    [0.5, 7 * 0.4 + 3.75 * 0.5],
    [0, 7 * 0.2],
  ];
  for (const [charge, damage] of cases) near(scaledDamage(10.75, 3.75, charge), damage, `charge ${charge}`);
});

test("an enchantment part larger than the hit is capped at the hit", () => {
  near(scaledDamage(2, 5, 0.5), 1, "part above the hit");
  near(scaledDamage(2, -1, 0), 0.4, "negative part");
});

test("a hit that deals nothing stays at nothing", () => {
  assert.equal(scaledDamage(0, 0, 0.3), 0);
});

test("each enchantment adds only against its own targets", () => {
  const plain = { undead: false, arthropod: false };
  const zombie = { undead: true, arthropod: false };
  const spider = { undead: false, arthropod: true };
  const all = { sharpness: 2, smite: 3, baneOfArthropods: 4 };
  const cases: [typeof plain, number][] = [
    [plain, 2.5],
    [zombie, 2.5 + 7.5],
    [spider, 2.5 + 10],
  ];
  for (const [target, bonus] of cases) near(enchantmentBonus(all, target), bonus, JSON.stringify(target));
  assert.equal(enchantmentBonus(NO_ENCHANTMENTS, zombie), 0);
});

test("a critical hit gets the 1.5 factor on its base part above 0.9 charge only", () => {
  // The game hands over a falling hit of 9 with its own factor in it: 6 without.
  const cases: [string, typeof standing, number, number][] = [
    ["full charge, falling", falling, 1, 6 * 1.5],
    ["charge 0.95, falling", falling, 0.95, 6 * (0.2 + 0.8 * 0.95 * 0.95) * 1.5],
    ["charge 0.9 is not above it", falling, 0.9, 6 * (0.2 + 0.8 * 0.81)],
    ["low charge, falling", falling, 0.2, 6 * (0.2 + 0.8 * 0.04)],
    ["full charge, falling while sprinting", { ...falling, sprinting: true }, 1, 6],
  ];
  for (const [what, motion, charge, damage] of cases) near(hitDamage(9, 0, charge, motion), damage, what);
  // In water or on a ladder the game gives no critical hit, so nothing is taken off.
  near(hitDamage(9, 0, 1, { ...falling, inWater: true }), 9, "in water");
  near(hitDamage(9, 0, 1, { ...falling, climbing: true }), 9, "climbing");
});

test("the critical factor leaves the enchantment part alone", () => {
  // 7 from the sword and 3.75 from Sharpness III, times the game's 1.5.
  near(hitDamage(10.75 * 1.5, 3.75, 1, falling), 7 * 1.5 + 3.75, "full charge");
});
