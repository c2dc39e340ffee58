/** The dagger's strike from behind. */
import { test } from "node:test";
import assert from "node:assert/strict";
import { daggerDamage, isBehind } from "../scripts/dagger.js";

const at = (x: number, z: number, y = 0) => ({ x, y, z });

test("the dagger strikes from behind within 60° of the mob's back", () => {
  // The mob at the origin looks along +z; its back faces -z.
  const look = at(0, 1);
  const cases: [string, { x: number; y: number; z: number }, boolean][] = [
    ["straight behind", at(0, -2), true],
    ["behind, 45° off", at(1.4, -1.4), true],
    ["beside", at(2, 0), false],
    ["in front", at(0, 2), false],
    ["70° off the back", at(Math.sin((70 * Math.PI) / 180) * 2, -Math.cos((70 * Math.PI) / 180) * 2), false],
  ];
  for (const [what, attacker, behind] of cases) assert.equal(isBehind(at(0, 0), look, attacker), behind, what);
  assert.equal(daggerDamage(5, true), 10);
  assert.equal(daggerDamage(5, false), 5);
});
