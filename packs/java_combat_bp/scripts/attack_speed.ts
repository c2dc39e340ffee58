/**
 * The computer edition's attack speed of each held item, in attacks per
 * second. The charge of an attack builds over 20 / attackSpeed ticks (see
 * charge.ts). An item's speed comes, in this order, from a speed it declares
 * itself (the item tag `quellmar:attack_speed_<speed>`), from the table of
 * vanilla items below, or from the kind and material its item tags give
 * (`minecraft:is_axe` with `minecraft:iron_tier`, ...), so that another
 * pack's weapons charge at their own speeds without this pack naming them.
 * Items that are none of these leave the player's own speed of 4.0, as an
 * empty hand does. The sources of the numbers are listed in the pack's README.
 */

/** The player's own attack speed: empty hand and every non-tool item. */
export const BASE_ATTACK_SPEED = 4.0;

/** Every sword's speed, whatever its material. */
export const SWORD_ATTACK_SPEED = 1.6;
const PICKAXE = 1.2;
const SHOVEL = 1.0;

/** The tag by which an item declares its own speed: `quellmar:attack_speed_1.6`. */
export const ATTACK_SPEED_TAG_PREFIX = "quellmar:attack_speed_";
const DECLARED_SPEED = /^[0-9]+(\.[0-9]+)?$/;

/** The kind tags of the game's items that decide a speed. */
export const KIND_TAGS = {
  sword: "minecraft:is_sword",
  axe: "minecraft:is_axe",
  pickaxe: "minecraft:is_pickaxe",
  shovel: "minecraft:is_shovel",
  hoe: "minecraft:is_hoe",
  spear: "minecraft:is_spear",
} as const;

/** Materials in the order the tables below list them. */
const MATERIALS = ["wooden", "stone", "copper", "iron", "golden", "diamond", "netherite"] as const;
type Material = (typeof MATERIALS)[number];
/** A kind whose speed depends on the material and that carries no material tag counts as iron. */
const DEFAULT_MATERIAL: Material = "iron";

// Axes, hoes and spears differ by material; swords, pickaxes and shovels do not.
const AXE: Record<Material, number> = {
  wooden: 0.8,
  stone: 0.8,
  copper: 0.8,
  iron: 0.9,
  golden: 1.0,
  diamond: 1.0,
  netherite: 1.0,
};

const HOE: Record<Material, number> = {
  wooden: 1.0,
  stone: 2.0,
  copper: 2.0,
  iron: 3.0,
  golden: 1.0,
  diamond: 4.0,
  netherite: 4.0,
};

// A spear attacks once per the seconds of its item's attack cooldown.
const SPEAR: Record<Material, number> = {
  wooden: 1 / 0.65,
  stone: 1 / 0.75,
  copper: 1 / 0.85,
  iron: 1 / 0.95,
  golden: 1 / 0.95,
  diamond: 1 / 1.05,
  netherite: 1 / 1.15,
};

function buildTable(): ReadonlyMap<string, number> {
  const table = new Map<string, number>();
  for (const material of MATERIALS) {
    table.set(`minecraft:${material}_sword`, SWORD_ATTACK_SPEED);
    table.set(`minecraft:${material}_pickaxe`, PICKAXE);
    table.set(`minecraft:${material}_shovel`, SHOVEL);
    table.set(`minecraft:${material}_axe`, AXE[material]);
    table.set(`minecraft:${material}_hoe`, HOE[material]);
    table.set(`minecraft:${material}_spear`, SPEAR[material]);
  }
  table.set("minecraft:trident", 1.1);
  table.set("minecraft:mace", 0.6);
  return table;
}

const ATTACK_SPEEDS = buildTable();

/** What the speed of a held item depends on: its identifier and its item tags. */
export interface HeldItem {
  typeId: string;
  tags: readonly string[];
}

/** The speed an item declares with its attack-speed tag, if it has a valid one. */
export function declaredAttackSpeed(tags: readonly string[]): number | undefined {
  for (const tag of tags) {
    if (!tag.startsWith(ATTACK_SPEED_TAG_PREFIX)) continue;
    const text = tag.slice(ATTACK_SPEED_TAG_PREFIX.length);
    const speed = Number(text);
    if (DECLARED_SPEED.test(text) && speed > 0) return speed;
  }
  return undefined;
}

function materialOf(tags: readonly string[]): Material {
  return MATERIALS.find((material) => tags.includes(`minecraft:${material}_tier`)) ?? DEFAULT_MATERIAL;
}

function speedByKind(tags: readonly string[]): number | undefined {
  if (tags.includes(KIND_TAGS.sword)) return SWORD_ATTACK_SPEED;
  if (tags.includes(KIND_TAGS.axe)) return AXE[materialOf(tags)];
  if (tags.includes(KIND_TAGS.spear)) return SPEAR[materialOf(tags)];
  if (tags.includes(KIND_TAGS.hoe)) return HOE[materialOf(tags)];
  if (tags.includes(KIND_TAGS.pickaxe)) return PICKAXE;
  if (tags.includes(KIND_TAGS.shovel)) return SHOVEL;
  return undefined;
}

/** Attack speed of a held item; undefined means an empty hand. */
export function attackSpeedOf(item: HeldItem | undefined): number {
  if (item === undefined) return BASE_ATTACK_SPEED;
  return declaredAttackSpeed(item.tags) ?? ATTACK_SPEEDS.get(item.typeId) ?? speedByKind(item.tags) ?? BASE_ATTACK_SPEED;
}

/** Whether the item sweeps like the computer edition's swords: a vanilla sword or any item tagged as one. */
export function isSword(item: HeldItem | undefined): boolean {
  if (item === undefined) return false;
  return item.tags.includes(KIND_TAGS.sword) || (item.typeId.endsWith("_sword") && ATTACK_SPEEDS.has(item.typeId));
}
