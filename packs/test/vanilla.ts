/**
 * The game's own items the world tests hold, with this edition's numbers:
 * an iron sword (7 damage, tagged as a sword of iron), a shield (336 uses)
 * and a stick (a hand's 1 damage).
 */
import { defineItem } from "./fake/items.js";

export const IRON_SWORD = "minecraft:iron_sword";
export const SHIELD = "minecraft:shield";
export const STICK = "minecraft:stick";

export const IRON_SWORD_DAMAGE = 7;
export const SHIELD_DURABILITY = 336;

defineItem({ id: IRON_SWORD, damage: IRON_SWORD_DAMAGE, maxDurability: 250, tags: ["minecraft:is_sword", "minecraft:iron_tier"] });
defineItem({ id: SHIELD, maxDurability: SHIELD_DURABILITY });
defineItem({ id: STICK });
