/**
 * The five weapons of the pack: their identifiers and the stats their item
 * definitions give them (kept here so that the README and tests can be
 * checked against one list).
 */

export const BATTLE_AXE = "quellmar:battle_axe";
export const DAGGER = "quellmar:dagger";
export const LONG_SWORD = "quellmar:long_sword";
export const SPEAR = "quellmar:spear";
export const WAR_HAMMER = "quellmar:war_hammer";

export interface WeaponStats {
  id: string;
  damage: number;
  durability: number;
}

export const WEAPONS: readonly WeaponStats[] = [
  { id: BATTLE_AXE, damage: 9, durability: 900 },
  { id: DAGGER, damage: 5, durability: 400 },
  { id: LONG_SWORD, damage: 8, durability: 1500 },
  { id: SPEAR, damage: 7, durability: 500 },
  { id: WAR_HAMMER, damage: 10, durability: 1100 },
];

export function statsOf(id: string): WeaponStats | undefined {
  return WEAPONS.find((weapon) => weapon.id === id);
}
