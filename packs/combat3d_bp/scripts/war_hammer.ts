/**
 * The war hammer's ground slam: using the hammer while standing on the
 * ground strikes the ground and hurts every mob within 3 blocks, 8 damage
 * next to the player falling to 4 at the edge, and throws them up. The slam
 * then rests for 3 seconds.
 */
import { distance, type Vec3 } from "./geometry.js";

export const SLAM_RADIUS = 3;
export const SLAM_CENTRE_DAMAGE = 8;
export const SLAM_EDGE_DAMAGE = 4;
export const SLAM_LIFT = 0.6;
export const SLAM_PUSH = 0.5;
export const SLAM_COOLDOWN_TICKS = 60;

/** Damage at this distance from the player; none outside the radius. */
export function slamDamage(distanceFromPlayer: number): number {
  if (distanceFromPlayer > SLAM_RADIUS || distanceFromPlayer < 0) return 0;
  const t = distanceFromPlayer / SLAM_RADIUS;
  return SLAM_CENTRE_DAMAGE + (SLAM_EDGE_DAMAGE - SLAM_CENTRE_DAMAGE) * t;
}

export interface SlamCandidate {
  id: string;
  location: Vec3;
  /** False for the player's own tamed animals. */
  hostileToAttacker: boolean;
}

/** Who a slam at `centre` by player `playerId` hurts, with how much. */
export function slamHits(
  playerId: string,
  centre: Vec3,
  candidates: readonly SlamCandidate[],
): { id: string; damage: number }[] {
  const hits: { id: string; damage: number }[] = [];
  for (const mob of candidates) {
    if (mob.id === playerId || !mob.hostileToAttacker) continue;
    const damage = slamDamage(distance(centre, mob.location));
    if (damage > 0) hits.push({ id: mob.id, damage });
  }
  return hits;
}

/**
 * Whether the player may slam now: on the ground, and the rest after the
 * last slam (at `lastSlamTick`, undefined for none yet) is over.
 */
export function canSlam(onGround: boolean, nowTick: number, lastSlamTick: number | undefined): boolean {
  if (!onGround) return false;
  return lastSlamTick === undefined || nowTick - lastSlamTick >= SLAM_COOLDOWN_TICKS;
}
