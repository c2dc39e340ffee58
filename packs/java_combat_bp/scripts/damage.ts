/**
 * How a hit's damage follows its charge, as in the computer edition: the base
 * part is multiplied by 0.2 + 0.8 × charge², the enchantment part (Sharpness,
 * Smite, Bane of Arthropods) by the charge alone. The game hands the script
 * the full damage of a hit; the enchantment part is worked out from the held
 * item's enchantment levels with this edition's own bonuses, the rest is the
 * base part.
 */

/** Enchantment levels of the held item that add melee damage. */
export interface DamageEnchantments {
  sharpness: number;
  smite: number;
  baneOfArthropods: number;
}

export const NO_ENCHANTMENTS: DamageEnchantments = { sharpness: 0, smite: 0, baneOfArthropods: 0 };

/** What kind of mob is hit, for the enchantments that only hurt some. */
export interface TargetKind {
  undead: boolean;
  arthropod: boolean;
}

// This edition's bonuses per level: Sharpness 1.25, Smite and Bane 2.5.
const SHARPNESS_PER_LEVEL = 1.25;
const SMITE_PER_LEVEL = 2.5;
const BANE_PER_LEVEL = 2.5;

/** Damage the game added for the item's enchantments against this target. */
export function enchantmentBonus(enchantments: DamageEnchantments, target: TargetKind): number {
  let bonus = SHARPNESS_PER_LEVEL * enchantments.sharpness;
  if (target.undead) bonus += SMITE_PER_LEVEL * enchantments.smite;
  if (target.arthropod) bonus += BANE_PER_LEVEL * enchantments.baneOfArthropods;
  return bonus;
}

/** The multiplier of the base part: 0.2 + 0.8 × charge². */
export function baseDamageMultiplier(charge: number): number {
  return 0.2 + charge * charge * 0.8;
}

/**
 * Damage of a hit rated with `charge`, from the damage the game computed for
 * a full hit. The enchantment part never exceeds the whole.
 */
export function scaledDamage(fullDamage: number, enchantmentPart: number, charge: number): number {
  if (fullDamage <= 0) return fullDamage;
  const enchantment = Math.min(Math.max(enchantmentPart, 0), fullDamage);
  const base = fullDamage - enchantment;
  return base * baseDamageMultiplier(charge) + enchantment * charge;
}
