/** The attack speed table: the computer edition's numbers per item. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { attackSpeedOf, BASE_ATTACK_SPEED, isSword } from "../scripts/attack_speed.js";
import { cooldownTicks } from "../scripts/charge.js";

test("each item has its edition's attack speed", () => {
  const cases: [string | undefined, number][] = [
    [undefined, 4.0],
    ["minecraft:wooden_sword", 1.6],
    ["minecraft:netherite_sword", 1.6],
    ["minecraft:wooden_axe", 0.8],
    ["minecraft:stone_axe", 0.8],
    ["minecraft:iron_axe", 0.9],
    ["minecraft:golden_axe", 1.0],
    ["minecraft:diamond_axe", 1.0],
    ["minecraft:iron_pickaxe", 1.2],
    ["minecraft:golden_shovel", 1.0],
    ["minecraft:wooden_hoe", 1.0],
    ["minecraft:stone_hoe", 2.0],
    ["minecraft:iron_hoe", 3.0],
    ["minecraft:golden_hoe", 1.0],
    ["minecraft:diamond_hoe", 4.0],
    ["minecraft:trident", 1.1],
    ["minecraft:mace", 0.6],
    ["minecraft:dirt", 4.0],
    ["minecraft:stick", 4.0],
  ];
  for (const [item, speed] of cases) assert.equal(attackSpeedOf(item), speed, String(item));
});

test("a sword recharges in 12.5 ticks, an empty hand in 5", () => {
  assert.equal(cooldownTicks(attackSpeedOf("minecraft:iron_sword")), 12.5);
  assert.equal(cooldownTicks(BASE_ATTACK_SPEED), 5);
  assert.equal(cooldownTicks(attackSpeedOf("minecraft:wooden_axe")), 25);
});

test("only swords sweep", () => {
  assert.ok(isSword("minecraft:diamond_sword"));
  assert.ok(isSword("minecraft:copper_sword"));
  for (const item of [undefined, "minecraft:diamond_axe", "minecraft:trident", "minecraft:stick"]) {
    assert.equal(isSword(item), false, String(item));
  }
});
