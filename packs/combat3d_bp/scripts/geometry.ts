/**
 * Small vector helpers shared by the weapons' rules: points and directions in
 * world space, distances and angles in the horizontal plane.
 */

export interface Vec3 {
  x: number;
  y: number;
  z: number;
}

export interface Flat {
  x: number;
  z: number;
}

export function distance(a: Vec3, b: Vec3): number {
  return Math.hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

/** The horizontal part of a direction, as a unit vector (zero when it has none). */
export function flatten(v: Vec3): Flat {
  const length = Math.hypot(v.x, v.z);
  if (length < 1e-9) return { x: 0, z: 0 };
  return { x: v.x / length, z: v.z / length };
}

/** Unit horizontal direction from one point to another (zero when above each other). */
export function flatDirection(from: Vec3, to: Vec3): Flat {
  return flatten({ x: to.x - from.x, y: 0, z: to.z - from.z });
}

/** Angle in degrees between two horizontal directions; 180 when either is zero. */
export function angleBetween(a: Flat, b: Flat): number {
  if ((a.x === 0 && a.z === 0) || (b.x === 0 && b.z === 0)) return 180;
  const cos = Math.max(-1, Math.min(1, a.x * b.x + a.z * b.z));
  return (Math.acos(cos) * 180) / Math.PI;
}
