"use strict";
// The catalogue of a collection's site: the rows of katalog.json as a table, sortable by any
// column and filtered as one types. Every text reaches the page as text (textContent) and every
// link as an attribute: nothing here is ever read as markup.
(() => {
  const COLUMNS = 9;
  const SIZE = 3;
  const LINK = 9;
  const COLUMN_CLASSES = ["", "", "", "number", "address", "address", "address", "", "address"];
  // Four hex digits or nothing: their order is the order of the characters, not of numbers in them.
  const HEX = new Set([4, 5, 6, 8]);
  const collator = new Intl.Collator("de", {numeric: true});
  const $ = (id) => document.getElementById(id);
  let rows = [];
  let sorted = {column: -1, descending: false};

  function cellsOf(entry, index) {
    const element = document.createElement("tr");
    for (let column = 0; column < COLUMNS; column++) {
      const cell = document.createElement("td");
      if (COLUMN_CLASSES[column]) cell.className = COLUMN_CLASSES[column];
      const text = entry[column] === null ? "" : String(entry[column]);
      if (column === 1 && entry[LINK]) {
        const link = document.createElement("a");
        link.href = entry[LINK];
        link.textContent = text;
        cell.append(link);
      } else {
        cell.textContent = text;
      }
      element.append(cell);
    }
    const search = entry.slice(0, COLUMNS).map((value) => value === null ? "" : String(value)).join("\n");
    return {entry, element, index, search: search.toLocaleLowerCase("de")};
  }

  function compare(a, b, column) {
    if (column === SIZE) return (a.entry[SIZE] ?? -1) - (b.entry[SIZE] ?? -1);
    if (HEX.has(column)) return a.entry[column] < b.entry[column] ? -1 : a.entry[column] > b.entry[column] ? 1 : 0;
    return collator.compare(a.entry[column], b.entry[column]);
  }

  function show() {
    const body = $("rows");
    const fragment = document.createDocumentFragment();
    for (const row of rows) fragment.append(row.element);
    body.replaceChildren(fragment);
  }

  function sortBy(column) {
    const descending = sorted.column === column && !sorted.descending;
    sorted = {column, descending};
    // Ties keep the catalogue's own order, whichever way the column goes.
    rows.sort((a, b) => (descending ? -compare(a, b, column) : compare(a, b, column)) || a.index - b.index);
    document.querySelectorAll("th[data-column]").forEach((th) => {
      th.setAttribute("aria-sort", Number(th.dataset.column) !== column ? "none"
          : descending ? "descending" : "ascending");
    });
    show();
  }

  function filter() {
    const wanted = $("filter").value.trim().toLocaleLowerCase("de");
    let shown = 0;
    for (const row of rows) {
      row.element.hidden = wanted !== "" && !row.search.includes(wanted);
      if (!row.element.hidden) shown++;
    }
    $("count").textContent = wanted === "" ? `${rows.length} Dateien` : `${shown} von ${rows.length} Dateien`;
  }

  async function start() {
    let data;
    try {
      const response = await fetch("katalog.json", {mode: "same-origin", credentials: "same-origin"});
      if (!response.ok) throw new Error(String(response.status));
      data = await response.json();
    } catch {
      $("failure").textContent = "Der Katalog (katalog.json) lie\u00DF sich nicht laden: die Seite braucht einen "
          + "Webserver.";
      $("failure").hidden = false;
      return;
    }
    rows = data.dateien.map(cellsOf);
    show();
    filter();
    document.querySelectorAll("th[data-column] button").forEach((button) => {
      button.addEventListener("click", () => sortBy(Number(button.parentElement.dataset.column)));
    });
    $("filter").addEventListener("input", filter);
    document.body.dataset.readyMs = String(performance.now());
    document.body.dataset.ready = "1";
  }

  start();
})();
