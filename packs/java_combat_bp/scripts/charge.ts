/**
 * The attack charge ("attack strength") of the computer edition. It starts
 * again from zero whenever the player swings or changes the held item, and it
 * is full after 20 / attackSpeed ticks. A hit is rated with the charge built
 * since the last swing that was not the hit's own. The game's scripts see a
 * hit (before it lands) and the swing that made it in either order: the
 * swing's event comes after the hit when both happen in one tick, and before
 * it when the game handled the swing a tick earlier. So a swing reported at
 * most a tick before a hit, or at most a tick after it, is that hit's own.
 */

/** Ticks in one second of game time. */
export const TICKS_PER_SECOND = 20;

/** How close to full a charge counts as full, against rounding. */
const FULL_TOLERANCE = 1e-9;

/** A swing this many ticks or fewer before or after a hit is the hit's own. */
export const OWN_SWING_TICKS = 1;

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
  // A whole number of ticks can come out a hair short (20 / (1 / 0.65) is 13.000000000000002).
  if (ratio > 1 - FULL_TOLERANCE) return 1;
  return Math.max(0, ratio);
}

/** The charge rating a hit, as the computer edition rates it. */
export function hitCharge(ticksSinceReset: number, attackSpeed: number): number {
  return chargeAfter(ticksSinceReset, attackSpeed, 0.5);
}

/** What the pack remembers of one player between ticks. */
export interface ChargeState {
  /** Tick the current charge started: the last swing, hit or item change. */
  resetTick: number;
  /** Attack speed of the item held since then. */
  attackSpeed: number;
  /** Identifier of that item; undefined for an empty hand. */
  heldItem: string | undefined;
  /** The last swing, until a hit claims it: its tick and the tick the charge it ended had started. */
  openSwing: { tick: number; chargeStart: number } | undefined;
  /** The last hit: its tick, the charge it was rated with, and whether its own swing has been seen. */
  lastHit: { tick: number; charge: number; swingSeen: boolean } | undefined;
}

export function newChargeState(nowTick: number, heldItem: string | undefined, attackSpeed: number): ChargeState {
  return { resetTick: nowTick, attackSpeed, heldItem, openSwing: undefined, lastHit: undefined };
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
  state.openSwing = undefined;
  state.lastHit = undefined;
  return true;
}

/**
 * An attack swing. The own swing of a hit already rated restarts nothing
 * (the hit did); any other swing ends the current charge and starts a new one.
 */
export function noteSwing(state: ChargeState, nowTick: number): void {
  const hit = state.lastHit;
  if (hit !== undefined && !hit.swingSeen && nowTick - hit.tick <= OWN_SWING_TICKS) {
    hit.swingSeen = true;
    return;
  }
  state.openSwing = { tick: nowTick, chargeStart: state.resetTick };
  state.resetTick = nowTick;
}

/**
 * A melee hit by this player: returns the charge it is rated with and starts
 * a new charge. If its own swing came first, the charge is the one that swing
 * ended. The hits of one attack that strikes several mobs in the same tick
 * share the first one's rating.
 */
export function noteHit(state: ChargeState, nowTick: number): number {
  const hit = state.lastHit;
  if (hit !== undefined && hit.tick === nowTick) return hit.charge;
  let chargeStart = state.resetTick;
  let swingSeen = false;
  const swing = state.openSwing;
  if (swing !== undefined && nowTick - swing.tick <= OWN_SWING_TICKS) {
    chargeStart = swing.chargeStart;
    swingSeen = true;
  }
  const charge = hitCharge(nowTick - chargeStart, state.attackSpeed);
  state.openSwing = undefined;
  state.lastHit = { tick: nowTick, charge, swingSeen };
  state.resetTick = nowTick;
  return charge;
}

/** The charge the crosshair indicator shows now. */
export function indicatorCharge(state: ChargeState, nowTick: number): number {
  return chargeAfter(nowTick - state.resetTick, state.attackSpeed, 0);
}
