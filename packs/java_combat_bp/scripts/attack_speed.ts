/**
 * The computer edition's attack speed of each held item, in attacks per
 * second, keyed by the item's identifier in this edition. The charge of an
 * attack builds over 20 / attackSpeed ticks (see charge.ts). Items that are
 * not weapons or tools leave the player's own speed of 4.0, as an empty hand
 * does. The sources of the numbers are listed in the pack's README.
 */

/** The player's own attack speed: empty hand and every non-tool item. */
export const BASE_ATTACK_SPEED = 4.0;

/** Every sword's speed, whatever its material. */
export const SWORD_ATTACK_SPEED = 1.6;
const SWORD = SWORD_ATTACK_SPEED;
const PICKAXE = 1.2;
const SHOVEL = 1.0;

/** Materials in the order the tables below list them. */
const MATERIALS = ["wooden", "stone", "copper", "iron", "golden", "diamond", "netherite"] as const;
type Material = (typeof MATERIALS)[number];

// Axes and hoes differ by material; swords, pickaxes and shovels do not.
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

function buildTable(): ReadonlyMap<string, number> {
  const table = new Map<string, number>();
  for (const material of MATERIALS) {
    table.set(`minecraft:${material}_sword`, SWORD);
    table.set(`minecraft:${material}_pickaxe`, PICKAXE);
    table.set(`minecraft:${material}_shovel`, SHOVEL);
    table.set(`minecraft:${material}_axe`, AXE[material]);
    table.set(`minecraft:${material}_hoe`, HOE[material]);
  }
  table.set("minecraft:trident", 1.1);
  table.set("minecraft:mace", 0.6);
  return table;
}

const ATTACK_SPEEDS = buildTable();

/** Attack speed of the item with this identifier; undefined means an empty hand. */
export function attackSpeedOf(itemTypeId: string | undefined): number {
  if (itemTypeId === undefined) return BASE_ATTACK_SPEED;
  return ATTACK_SPEEDS.get(itemTypeId) ?? BASE_ATTACK_SPEED;
}

/** Whether the item sweeps like the computer edition's swords. */
export function isSword(itemTypeId: string | undefined): boolean {
  return itemTypeId !== undefined && ATTACK_SPEEDS.get(itemTypeId) === SWORD && itemTypeId.endsWith("_sword");
}
