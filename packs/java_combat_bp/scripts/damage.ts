/**
 * How a hit's damage follows its charge, as in the computer edition: the base
 * part is multiplied by 0.2 + 0.8 × charge², the enchantment part (Sharpness,
 * Smite, Bane of Arthropods) by the charge alone. The game hands the script
 * the full damage of a hit; the enchantment part is worked out from the held
 * item's enchantment levels with this edition's own bonuses, the rest is the
 * base part.
 *
 * Critical hits follow the computer edition too: this edition multiplies
 * the damage of every hit made while falling by 1.5, the computer edition
 * only the base part of a hit above 0.9 charge that is not sprinting.
 */
import { type AttackerMotion, FULL_CHARGE_THRESHOLD } from "./sweep.js";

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

/** The critical hit's factor, in both editions. */
export const CRITICAL_FACTOR = 1.5;

/** Whether this edition made the hit critical (and so already multiplied its damage). */
export function gameCritical(motion: AttackerMotion): boolean {
  return motion.falling && !motion.onGround && !motion.inWater && !motion.climbing;
}

/** Whether the computer edition makes the hit critical: the same motion, above 0.9 charge, not sprinting. */
export function javaCritical(charge: number, motion: AttackerMotion): boolean {
  return charge > FULL_CHARGE_THRESHOLD && gameCritical(motion) && !motion.sprinting;
}

/**
 * Damage of a melee hit rated with `charge`, from the damage the game gave
 * it (with this edition's critical factor, if any, in it) and the part of a
 * full hit that the enchantments add.
 */
export function hitDamage(gameDamage: number, enchantmentPart: number, charge: number, motion: AttackerMotion): number {
  if (gameDamage <= 0) return gameDamage;
  const fullDamage = gameCritical(motion) ? gameDamage / CRITICAL_FACTOR : gameDamage;
  const enchantment = Math.min(Math.max(enchantmentPart, 0), fullDamage);
  const base = (fullDamage - enchantment) * baseDamageMultiplier(charge);
  const critical = javaCritical(charge, motion) ? CRITICAL_FACTOR : 1;
  return base * critical + enchantment * charge;
}
