/**
 * The spear's longer reach: a thrust reaches mobs up to 5 blocks away where
 * other weapons reach 3. The game itself lands the hits within 3 blocks; the
 * script lands those between 3 and 5 — the first mob along the look, if no
 * block stands in front of it.
 */

/** How far a survival player's melee hit reaches in this edition. */
export const NORMAL_REACH = 3;
export const SPEAR_REACH = 5;

export interface RayHit {
  id: string;
  distance: number;
}

/**
 * The mob the spear's extra reach strikes, or undefined. `entityHits` are the
 * mobs along the look (any order); `blockDistance` is how far the first solid
 * block is, if there is one within reach.
 */
export function extendedReachTarget(entityHits: readonly RayHit[], blockDistance: number | undefined): RayHit | undefined {
  let first: RayHit | undefined;
  for (const hit of entityHits) if (first === undefined || hit.distance < first.distance) first = hit;
  if (first === undefined) return undefined;
  if (first.distance <= NORMAL_REACH || first.distance > SPEAR_REACH) return undefined;
  if (blockDistance !== undefined && blockDistance < first.distance) return undefined;
  return first;
}
