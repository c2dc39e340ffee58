/** Damage scaling with the charge and the enchantment part of a hit. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { baseDamageMultiplier, enchantmentBonus, NO_ENCHANTMENTS, scaledDamage } from "../scripts/damage.js";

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
