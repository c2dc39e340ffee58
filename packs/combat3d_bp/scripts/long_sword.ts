/**
 * The long sword's sweep: every melee hit also cuts the other mobs within 2.5
 * blocks of the player in a 90° arc in front of it, each taking half the
 * damage the hit dealt and a light push.
 */
import { angleBetween, distance, flatDirection, flatten, type Vec3 } from "./geometry.js";

export const CLEAVE_RADIUS = 2.5;
export const CLEAVE_HALF_ANGLE = 45;
export const CLEAVE_DAMAGE_SHARE = 0.5;
export const CLEAVE_PUSH = 0.3;

export interface CleaveCandidate {
  id: string;
  location: Vec3;
  hostileToAttacker: boolean;
}

/** Whether a point lies in the arc in front of the player. */
export function inArc(player: Vec3, look: Vec3, point: Vec3): boolean {
  if (distance(player, point) > CLEAVE_RADIUS) return false;
  return angleBetween(flatten(look), flatDirection(player, point)) <= CLEAVE_HALF_ANGLE;
}

/** The other mobs a long-sword hit on `struckId` cuts. */
export function cleaveTargets(
  player: { id: string; location: Vec3; look: Vec3 },
  struckId: string,
  candidates: readonly CleaveCandidate[],
): CleaveCandidate[] {
  return candidates.filter(
    (mob) => mob.id !== player.id && mob.id !== struckId && mob.hostileToAttacker && inArc(player.location, player.look, mob.location),
  );
}

export function cleaveDamage(hitDamage: number): number {
  return hitDamage * CLEAVE_DAMAGE_SHARE;
}
