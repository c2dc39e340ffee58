/**
 * The weapons' list against the two packs' definitions: every weapon has an
 * item with the listed stats, a recipe, a 3D attachable with its geometry,
 * animations and texture, an icon, and a name in every language; the names
 * the script uses are the ones the definitions give. Run in the pack
 * folder, so the files are read by path.
 */
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { SLAM_COOLDOWN, SLAM_PARTICLE } from "../scripts/resource_ids.js";
import { WAR_HAMMER, WEAPONS } from "../scripts/weapons.js";

const json = (path: string): any => JSON.parse(readFileSync(path, "utf8"));
const BP = "pack";
const RP = "../combat3d_rp/pack";
const nameOf = (id: string) => id.split(":")[1] ?? id;

test("every weapon's item has the listed stats", () => {
  for (const weapon of WEAPONS) {
    const item = json(`${BP}/items/${nameOf(weapon.id)}.json`)["minecraft:item"];
    assert.equal(item.description.identifier, weapon.id);
    assert.equal(item.components["minecraft:damage"].value, weapon.damage, weapon.id);
    assert.equal(item.components["minecraft:durability"].max_durability, weapon.durability, weapon.id);
    assert.equal(item.components["minecraft:max_stack_size"], 1, weapon.id);
  }
});

test("every weapon has a recipe that makes it", () => {
  for (const weapon of WEAPONS) {
    const recipe = json(`${BP}/recipes/${nameOf(weapon.id)}.json`)["minecraft:recipe_shaped"];
    assert.equal(recipe.result.item, weapon.id);
    const symbols = new Set((recipe.pattern as string[]).join("").replace(/ /g, ""));
    assert.deepEqual(new Set(Object.keys(recipe.key)), symbols, `${weapon.id}: every symbol has an item`);
  }
});

test("every weapon is drawn by its own model, animations and texture", () => {
  const animations = json(`${RP}/animations/quellmar_weapons.animation.json`).animations;
  for (const weapon of WEAPONS) {
    const name = nameOf(weapon.id);
    const description = json(`${RP}/attachables/quellmar_${name}.json`)["minecraft:attachable"].description;
    assert.equal(description.identifier, weapon.id);
    assert.equal(description.geometry.default, `geometry.quellmar.${name}`);
    assert.equal(description.textures.default, `textures/models/quellmar/${name}`);
    for (const animation of Object.values(description.animations) as string[]) {
      assert.ok(animation in animations, `${weapon.id}: ${animation}`);
    }
    assert.deepEqual(Object.keys(description.animations).sort(), ["attack", "hold_first_person", "hold_third_person"]);
  }
  // The geometry and textures are drawn by the resource pack's generator from its list of shapes.
  const shapes = readFileSync("../combat3d_rp/gen/models.py", "utf8");
  for (const weapon of WEAPONS) assert.match(shapes, new RegExp(`"${nameOf(weapon.id)}": \\[`), weapon.id);
});

test("every weapon has an icon and a name in every language", () => {
  const atlas = json(`${RP}/textures/item_texture.json`).texture_data;
  const languages = json(`${RP}/texts/languages.json`) as string[];
  for (const wanted of ["en_US", "ru_RU", "es_ES", "pt_BR"]) assert.ok(languages.includes(wanted), wanted);
  for (const weapon of WEAPONS) {
    const icon = json(`${BP}/items/${nameOf(weapon.id)}.json`)["minecraft:item"].components["minecraft:icon"].textures.default;
    assert.ok(icon in atlas, `${weapon.id}: icon ${icon}`);
  }
  for (const language of languages) {
    const lines = readFileSync(`${RP}/texts/${language}.lang`, "utf8").split("\n");
    for (const weapon of WEAPONS) {
      const line = lines.find((l) => l.startsWith(`item.${weapon.id}.name=`));
      assert.ok(line !== undefined && line.length > `item.${weapon.id}.name=`.length, `${language}: ${weapon.id}`);
    }
  }
});

test("the script's names are the definitions' names", () => {
  const hammer = json(`${BP}/items/${nameOf(WAR_HAMMER)}.json`)["minecraft:item"].components;
  assert.equal(hammer["minecraft:cooldown"].category, SLAM_COOLDOWN);
  assert.equal(json(`${RP}/particles/hammer_slam.json`).particle_effect.description.identifier, SLAM_PARTICLE);
});
