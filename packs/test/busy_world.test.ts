/**
 * Both combat packs under load: 4 players and 50 mobs fighting for 1,000
 * ticks, in either load order, without a single error in a handler and
 * with the world left sound.
 */
import { test } from "node:test";
import assert from "node:assert/strict";
import { busyWorld } from "./busy_world.js";
import { JAVA_COMBAT, openWorld, WEAPONS } from "./world.js";

const SCRIPTED_HIT_TAG = "quellmar:scripted_hit";

test("1,000 ticks of 4 players among 50 mobs raise no handler error", async () => {
  for (const packs of [
    [JAVA_COMBAT, WEAPONS],
    [WEAPONS, JAVA_COMBAT],
  ]) {
    const label = packs.join(" then ");
    const game = await openWorld(packs);
    const fight = busyWorld(game, 4, 50, 20240101);
    fight.run(1000);
    assert.deepEqual(
      game.errors.map((e) => `${e.what}: ${String(e.error)}`),
      [],
      label,
    );
    assert.equal(fight.mobs.length, 50);
    for (const entity of game.entities.values()) {
      assert.ok(Number.isFinite(entity.health) && entity.health >= 0 && entity.health <= entity.maxHealth, label);
      assert.ok(!entity.tagSet.has(SCRIPTED_HIT_TAG), `${label}: a scripted-hit tag left on ${entity.typeId}`);
    }
    // The fight reached the packs' mechanics.
    const hurts = game.hurts.filter((h) => h.cause === "entityAttack" && h.damage > 0).length;
    assert.ok(hurts > 100, `${label}: ${hurts} hurts`);
    assert.ok(game.particles.some((p) => p.id === "quellmar:hammer_slam"), `${label}: a slam`);
    assert.ok(game.particles.some((p) => p.id === "quellmar:sweep_attack"), `${label}: a sweep`);
    assert.ok(fight.players.every((p) => p.titles.length > 0), `${label}: every player saw the bar`);
  }
});
