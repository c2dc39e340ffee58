/**
 * The attack charge ("attack strength") of the computer edition. It starts
 * again from zero whenever the player swings or changes the held item, and it
 * is full after 20 / attackSpeed ticks. The game's scripts see a swing and
 * the hit it caused in no fixed order, so a swing remembers the charge it
 * ended: a hit right after that swing uses the remembered charge instead of
 * the (then almost empty) new one.
 */

/** Ticks in one second of game time. */
export const TICKS_PER_SECOND = 20;

/** Ticks between a swing and a hit during which the hit belongs to that swing. */
export const SWING_HIT_WINDOW_TICKS = 3;

/** Length of a full charge in ticks for this attack speed. */
export function cooldownTicks(attackSpeed: number): number {
  if (!(attackSpeed > 0)) throw new RangeError(`attack speed ${attackSpeed} is not positive`);
  return TICKS_PER_SECOND / attackSpeed;
}

/**
 * Charge in [0, 1] after `ticksSinceReset` ticks. `adjustTicks` is the half
 * tick the computer edition adds when it rates a hit (0.5) and leaves out for
 * the crosshair indicator (0).
 */
export function chargeAfter(ticksSinceReset: number, attackSpeed: number, adjustTicks = 0): number {
  const ratio = (ticksSinceReset + adjustTicks) / cooldownTicks(attackSpeed);
  return Math.min(1, Math.max(0, ratio));
}

/** The charge rating a hit, as the computer edition rates it. */
export function hitCharge(ticksSinceReset: number, attackSpeed: number): number {
  return chargeAfter(ticksSinceReset, attackSpeed, 0.5);
}

/** What the pack remembers of one player between ticks. */
export interface ChargeState {
  /** Tick of the last swing or item change. */
  resetTick: number;
  /** Attack speed of the item held since then. */
  attackSpeed: number;
  /** Identifier of that item; undefined for an empty hand. */
  heldItem: string | undefined;
  /** The last swing: its tick and the hit charge it ended, until a hit uses it. */
  lastSwing: { tick: number; endedCharge: number } | undefined;
}

export function newChargeState(nowTick: number, heldItem: string | undefined, attackSpeed: number): ChargeState {
  return { resetTick: nowTick, attackSpeed, heldItem, lastSwing: undefined };
}

/**
 * Follows the held item. An item of another kind starts the charge again, as
 * in the computer edition, which compares the kind only: moving to another
 * slot with the same kind of item keeps the charge. Returns whether it
 * started again.
 */
export function noteHeldItem(state: ChargeState, nowTick: number, heldItem: string | undefined, attackSpeed: number): boolean {
  if (state.heldItem === heldItem) return false;
  state.heldItem = heldItem;
  state.attackSpeed = attackSpeed;
  state.resetTick = nowTick;
  state.lastSwing = undefined;
  return true;
}

/** An attack swing: remembers the charge it ends, then starts a new one. */
export function noteSwing(state: ChargeState, nowTick: number): void {
  const endedCharge = hitCharge(nowTick - state.resetTick, state.attackSpeed);
  state.lastSwing = { tick: nowTick, endedCharge };
  state.resetTick = nowTick;
}

/**
 * A melee hit by this player: returns the charge it is rated with and starts
 * a new charge, since the hit's own swing ends the current one. A hit that
 * follows its swing's event within the window uses the charge that swing
 * ended; a swing event that comes after the hit only restarts the charge at
 * the same moment again, which changes nothing.
 */
export function noteHit(state: ChargeState, nowTick: number): number {
  const swing = state.lastSwing;
  let charge: number;
  if (swing !== undefined && nowTick - swing.tick <= SWING_HIT_WINDOW_TICKS) {
    charge = swing.endedCharge;
  } else {
    charge = hitCharge(nowTick - state.resetTick, state.attackSpeed);
  }
  state.lastSwing = undefined;
  state.resetTick = nowTick;
  return charge;
}

/** The charge the crosshair indicator shows now. */
export function indicatorCharge(state: ChargeState, nowTick: number): number {
  return chargeAfter(nowTick - state.resetTick, state.attackSpeed, 0);
}
