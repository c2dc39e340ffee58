/**
 * The battle axe breaks shields: a hit on a player who is blocking with a
 * shield (sneaking with it in either hand) stops the shield for 5 seconds
 * and wears it by a quarter of its durability.
 */

export const SHIELD_DISABLE_TICKS = 100;
export const SHIELD_WEAR_FRACTION = 0.25;

export interface ShieldState {
  blocking: boolean;
  holdsShield: boolean;
  /** Durability used so far and the most it can take. */
  damage: number;
  maxDurability: number;
}

export interface ShieldBreak {
  disableTicks: number;
  /** The shield's durability damage after the hit; at or above the maximum the shield breaks. */
  newDamage: number;
  breaks: boolean;
}

/** What a battle-axe hit does to the target's shield, or undefined when it does nothing. */
export function shieldBreak(shield: ShieldState): ShieldBreak | undefined {
  if (!shield.blocking || !shield.holdsShield) return undefined;
  const wear = Math.ceil(shield.maxDurability * SHIELD_WEAR_FRACTION);
  const newDamage = shield.damage + wear;
  return { disableTicks: SHIELD_DISABLE_TICKS, newDamage, breaks: newDamage >= shield.maxDurability };
}
