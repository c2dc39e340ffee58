/** The attack speed table: the computer edition's numbers per item. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { attackSpeedOf, BASE_ATTACK_SPEED, declaredAttackSpeed, type HeldItem, isSword } from "../scripts/attack_speed.js";
import { cooldownTicks } from "../scripts/charge.js";

const item = (typeId: string, ...tags: string[]): HeldItem => ({ typeId, tags });

test("each vanilla item has its edition's attack speed", () => {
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
    ["minecraft:wooden_spear", 1 / 0.65],
    ["minecraft:iron_spear", 1 / 0.95],
    ["minecraft:netherite_spear", 1 / 1.15],
    ["minecraft:dirt", 4.0],
    ["minecraft:stick", 4.0],
  ];
  for (const [id, speed] of cases) {
    assert.equal(attackSpeedOf(id === undefined ? undefined : item(id)), speed, String(id));
  }
});

test("another pack's item gets its speed from its tags", () => {
  const cases: [string, HeldItem, number][] = [
    ["declared speed", item("other:dagger", "quellmar:attack_speed_2"), 2],
    ["declared decimal speed", item("other:hammer", "quellmar:attack_speed_0.6"), 0.6],
    ["declared speed wins over the kind", item("other:blade", "minecraft:is_sword", "quellmar:attack_speed_1.2"), 1.2],
    ["sword by kind", item("other:sword", "minecraft:is_sword"), 1.6],
    ["axe by kind and material", item("other:axe", "minecraft:is_axe", "minecraft:iron_tier"), 0.9],
    ["golden axe", item("other:axe", "minecraft:golden_tier", "minecraft:is_axe"), 1.0],
    ["axe without material counts as iron", item("other:axe", "minecraft:is_axe"), 0.9],
    ["spear by kind and material", item("other:spear", "minecraft:is_spear", "minecraft:iron_tier"), 1 / 0.95],
    ["hoe by kind and material", item("other:hoe", "minecraft:is_hoe", "minecraft:stone_tier"), 2.0],
    ["pickaxe by kind", item("other:pick", "minecraft:is_pickaxe"), 1.2],
    ["shovel by kind", item("other:shovel", "minecraft:is_shovel"), 1.0],
    ["no kind at all", item("other:rock", "minecraft:stone_tier"), 4.0],
    ["a malformed declaration is ignored", item("other:axe", "quellmar:attack_speed_fast", "minecraft:is_axe"), 0.9],
    ["a zero declaration is ignored", item("other:thing", "quellmar:attack_speed_0"), 4.0],
  ];
  for (const [what, held, speed] of cases) assert.equal(attackSpeedOf(held), speed, what);
});

test("only plain decimal declarations count", () => {
  const cases: [string, number | undefined][] = [
    ["quellmar:attack_speed_1.05", 1.05],
    ["quellmar:attack_speed_3", 3],
    ["quellmar:attack_speed_-1", undefined],
    ["quellmar:attack_speed_1e3", undefined],
    ["quellmar:attack_speed_", undefined],
    ["other:attack_speed_2", undefined],
  ];
  for (const [tag, speed] of cases) assert.equal(declaredAttackSpeed([tag]), speed, tag);
});

test("a sword recharges in 12.5 ticks, an empty hand in 5", () => {
  assert.equal(cooldownTicks(attackSpeedOf(item("minecraft:iron_sword"))), 12.5);
  assert.equal(cooldownTicks(BASE_ATTACK_SPEED), 5);
  assert.equal(cooldownTicks(attackSpeedOf(item("minecraft:wooden_axe"))), 25);
});

test("only swords sweep: vanilla swords and items tagged as swords", () => {
  assert.ok(isSword(item("minecraft:diamond_sword")));
  assert.ok(isSword(item("minecraft:copper_sword")));
  assert.ok(isSword(item("other:long_sword", "minecraft:is_sword")));
  const others = [item("minecraft:diamond_axe"), item("minecraft:trident"), item("other:fake_sword"), item("minecraft:stick")];
  for (const held of others) assert.equal(isSword(held), false, held.typeId);
  assert.equal(isSword(undefined), false);
});
