/** The flat-angle helper the weapons share. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { angleBetween } from "../scripts/geometry.js";

test("angles between flat directions", () => {
  assert.equal(angleBetween({ x: 1, z: 0 }, { x: 1, z: 0 }), 0);
  assert.ok(Math.abs(angleBetween({ x: 1, z: 0 }, { x: 0, z: 1 }) - 90) < 1e-9);
  assert.equal(angleBetween({ x: 1, z: 0 }, { x: -1, z: 0 }), 180);
  assert.equal(angleBetween({ x: 0, z: 0 }, { x: 1, z: 0 }), 180, "no direction is never in front");
});
