/**
 * The dagger's strike from behind: a hit on a mob's back deals double
 * damage. "Behind" means the attacker stands within 60° of the direction the
 * mob's back faces, seen from above.
 */
import { angleBetween, flatDirection, flatten, type Vec3 } from "./geometry.js";

export const BACKSTAB_MULTIPLIER = 2;
export const BACKSTAB_HALF_ANGLE = 60;

/** Whether the attacker at `attacker` stands behind a mob at `target` looking along `targetView`. */
export function isBehind(target: Vec3, targetView: Vec3, attacker: Vec3): boolean {
  const facing = flatten(targetView);
  const back = { x: -facing.x, z: -facing.z };
  const toAttacker = flatDirection(target, attacker);
  return angleBetween(back, toAttacker) <= BACKSTAB_HALF_ANGLE;
}

/** Damage of a dagger hit. */
export function daggerDamage(damage: number, fromBehind: boolean): number {
  return fromBehind ? damage * BACKSTAB_MULTIPLIER : damage;
}
