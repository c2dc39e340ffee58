/**
 * The sweep attack of the computer edition's swords: who may sweep, which
 * mobs a sweep reaches, how hard it hits them and which way it pushes them.
 * Plain geometry on boxes and points, so that the rules can be tested away
 * from the game.
 */

export interface Vec3 {
  x: number;
  y: number;
  z: number;
}

/** An axis-aligned box as the game reports it: centre and half sizes. */
export interface Box {
  center: Vec3;
  extent: Vec3;
}

/** A hit charge above this counts as full (the computer edition's 0.9). */
export const FULL_CHARGE_THRESHOLD = 0.9;

/** How far the struck mob's box is grown to find the mobs the sweep reaches. */
export const SWEEP_REACH: Vec3 = { x: 1.0, y: 0.25, z: 1.0 };

/** Mobs whose feet are this far or farther from the player's feet are not swept. */
export const SWEEP_MAX_DISTANCE = 3.0;

/** Horizontal strength of the push a swept mob gets, and its lift. */
export const SWEEP_KNOCKBACK = 0.4;

/** What the player was doing at the moment of the hit. */
export interface AttackerMotion {
  onGround: boolean;
  falling: boolean;
  sprinting: boolean;
  inWater: boolean;
  climbing: boolean;
}

/**
 * A hit sweeps when the charge is full, the item is a sword and the hit is
 * neither critical (the player is on the ground and not falling) nor a
 * sprinting hit.
 */
export function canSweep(charge: number, holdingSword: boolean, motion: AttackerMotion): boolean {
  return charge > FULL_CHARGE_THRESHOLD && holdingSword && motion.onGround && !motion.falling && !motion.sprinting;
}

/**
 * Damage each swept mob takes: 1 plus the Sweeping Edge share of the hit's
 * damage, level / (level + 1). Without the enchantment it is 1.
 */
export function sweepDamage(hitDamage: number, sweepingEdgeLevel: number): number {
  const level = Math.max(0, sweepingEdgeLevel);
  return 1 + (hitDamage * level) / (level + 1);
}

export function grow(box: Box, by: Vec3): Box {
  return {
    center: box.center,
    extent: { x: box.extent.x + by.x, y: box.extent.y + by.y, z: box.extent.z + by.z },
  };
}

export function boxesOverlap(a: Box, b: Box): boolean {
  return (
    Math.abs(a.center.x - b.center.x) < a.extent.x + b.extent.x &&
    Math.abs(a.center.y - b.center.y) < a.extent.y + b.extent.y &&
    Math.abs(a.center.z - b.center.z) < a.extent.z + b.extent.z
  );
}

export function distanceSquared(a: Vec3, b: Vec3): number {
  const dx = a.x - b.x;
  const dy = a.y - b.y;
  const dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

/** A mob near the hit, as the sweep sees it. */
export interface SweepCandidate {
  id: string;
  /** Feet position. */
  location: Vec3;
  box: Box;
  /** False for mobs the attacker must spare (its own tamed animals). */
  hostileToAttacker: boolean;
}

/**
 * The mobs a sweep reaches: every other mob whose box overlaps the struck
 * mob's box grown by the sweep reach and whose feet are closer than the
 * sweep distance to the player's feet. Neither the player nor the struck mob
 * itself is swept.
 */
export function sweepTargets(
  attacker: { id: string; location: Vec3 },
  struck: { id: string; box: Box },
  candidates: readonly SweepCandidate[],
): SweepCandidate[] {
  const area = grow(struck.box, SWEEP_REACH);
  const maxSquared = SWEEP_MAX_DISTANCE * SWEEP_MAX_DISTANCE;
  return candidates.filter(
    (mob) =>
      mob.id !== attacker.id &&
      mob.id !== struck.id &&
      mob.hostileToAttacker &&
      boxesOverlap(area, mob.box) &&
      distanceSquared(attacker.location, mob.location) < maxSquared,
  );
}

/** The horizontal unit direction the player looks in; the sweep pushes that way. */
export function horizontalDirection(view: Vec3): { x: number; z: number } {
  const length = Math.hypot(view.x, view.z);
  if (length < 1e-6) return { x: 0, z: 0 };
  return { x: view.x / length, z: view.z / length };
}

/** Where the sweep crescent appears: one block ahead of the player, at half its height. */
export function sweepParticleLocation(feet: Vec3, view: Vec3, playerHeight: number): Vec3 {
  const ahead = horizontalDirection(view);
  return { x: feet.x + ahead.x, y: feet.y + playerHeight * 0.5, z: feet.z + ahead.z };
}
