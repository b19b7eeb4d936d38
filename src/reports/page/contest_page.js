// Draws the contest page's charts from the figures it carries (QVT_REPORT: the first log;
// QVT_COMPARE: every log when several are compared), offers each table as CSV, and opens the
// folded sections for printing. Times are seconds since 1970 UTC; every label shows UTC.
(function () {
  'use strict';
  const HOUR = 3600;

  // Opens every folded section while the page prints, and folds them again afterwards.
  function unfoldForPrint() {
    let folded = [];
    window.addEventListener('beforeprint', function () {
      folded = [...document.querySelectorAll('details:not([open])')];
      for (const d of folded) d.open = true;
    });
    window.addEventListener('afterprint', function () {
      for (const d of folded) d.open = false;
      folded = [];
    });
  }

  // Every table downloadable as CSV, by a link after it.
  function csvCell(text) {
    const t = text.replace(/\s+/g, ' ').trim();
    return /[",;\n]/.test(t) ? '"' + t.replace(/"/g, '""') + '"' : t;
  }
  function tableCsv(table) {
    return [...table.rows].map(function (row) {
      const cells = [];
      for (const cell of row.cells) {
        cells.push(csvCell(cell.textContent));
        for (let i = 1; i < (cell.colSpan || 1); i++) cells.push('');
      }
      return cells.join(',');
    }).join('\r\n') + '\r\n';
  }
  function offerCsv() {
    document.querySelectorAll('table').forEach(function (table, n) {
      const name = (table.id || (table.dataset.band ? 'multipliers-' + table.dataset.band : 'table-' + n)) + '.csv';
      const link = document.createElement('a');
      link.className = 'csv';
      link.textContent = 'CSV';
      link.download = name;
      link.href = '#';
      link.title = 'This table as CSV (' + name + ')';
      link.addEventListener('click', function () {
        link.href = URL.createObjectURL(new Blob([tableCsv(table)], { type: 'text/csv' }));
      });
      const after = table.parentElement.classList.contains('scroll') ? table.parentElement : table;
      after.insertAdjacentElement('afterend', link);
    });
  }

  // Colours that readers with a colour-vision deficiency can tell apart (after Okabe and Ito),
  // each 3:1 or more on white; every band also has its own pattern.
  const bandColours = {
    '160m': '#444444', '80m': '#CC79A7', '40m': '#0072B2', '20m': '#D55E00', '15m': '#009E73',
    '10m': '#8F6A00'
  };
  const spareColours = ['#882255', '#117733', '#332288', '#AA4499'];
  const bandOrder = ['160m', '80m', '40m', '20m', '15m', '10m'];
  function colourOf(band, i) {
    return bandColours[band] || spareColours[i % spareColours.length];
  }
  // A fill with a pattern of its own: solid, stripes one way or the other, dots, cross-hatch.
  function patternOf(band, i) {
    const colour = colourOf(band, i);
    const kind = (bandOrder.indexOf(band) >= 0 ? bandOrder.indexOf(band) : i) % 6;
    const size = 8;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    const c = canvas.getContext('2d');
    c.fillStyle = colour;
    c.fillRect(0, 0, size, size);
    c.strokeStyle = 'rgba(255,255,255,0.75)';
    c.fillStyle = 'rgba(255,255,255,0.75)';
    c.lineWidth = 1.5;
    c.beginPath();
    if (kind === 1 || kind === 4) { c.moveTo(0, size); c.lineTo(size, 0); }
    if (kind === 2 || kind === 4) { c.moveTo(0, 0); c.lineTo(size, size); }
    if (kind === 3) { c.moveTo(0, size / 2); c.lineTo(size, size / 2); }
    c.stroke();
    if (kind === 5) { c.beginPath(); c.arc(size / 2, size / 2, 1.5, 0, 2 * Math.PI); c.fill(); }
    return c.createPattern(canvas, 'repeat');
  }

  function pad(n) { return (n < 10 ? '0' : '') + n; }
  function timeText(t) {
    const d = new Date(t * 1000);
    return d.getUTCFullYear() + '-' + pad(d.getUTCMonth() + 1) + '-' + pad(d.getUTCDate()) +
        ' ' + pad(d.getUTCHours()) + ':' + pad(d.getUTCMinutes());
  }
  function grouped(n) { return Number(n).toLocaleString('en-US'); }
  function pointTitle(items) {
    return items.length ? timeText(items[0].parsed.x) + ' UTC' : '';
  }

  // The time axis of every chart: from the first clock hour to the end of the last, whole-hour
  // ticks at a step that leaves room for each label at the chart's width.
  function timeAxisFrom(first, last) {
    return {
      type: 'linear', min: first, max: last, offset: false,
      title: { display: true, text: 'UTC' },
      afterBuildTicks: function (axis) {
        const steps = [1, 2, 3, 6, 12, 24, 48, 96, 168, 336, 720, 1440, 2880, 8760];
        const room = Math.max(2, Math.floor((axis.chart.width - 80) / 64));
        let step = steps[steps.length - 1];
        for (const s of steps) {
          if ((last - first) / (s * HOUR) <= room) { step = s; break; }
        }
        const ticks = [];
        for (let t = Math.ceil(first / (step * HOUR)) * step * HOUR; t <= last; t += step * HOUR) {
          ticks.push({ value: t });
        }
        axis.ticks = ticks;
      },
      ticks: {
        maxRotation: 0, autoSkip: true,
        callback: function (value, index) {
          // The date under the first tick and under every midnight.
          const d = new Date(value * 1000);
          const hour = pad(d.getUTCHours()) + ':00';
          const day = pad(d.getUTCDate()) + '.' + pad(d.getUTCMonth() + 1) + '.';
          return index === 0 || d.getUTCHours() === 0 ? [hour, day] : hour;
        }
      }
    };
  }

  // Breaks: a shaded span over the plot, drawn over the bars so that a break inside an hour
  // with QSOs shows too, and a dark mark on the time axis at least 2 px wide.
  function breakMarksOf(breaks) {
    return {
      id: 'qvtBreaks',
      afterDatasetsDraw: function (chart) {
        const area = chart.chartArea;
        const x = chart.scales.x;
        const ctx = chart.ctx;
        chart.$qvtBreaks = [];
        ctx.save();
        for (const span of breaks) {
          let left = Math.max(area.left, x.getPixelForValue(span[0]));
          let right = Math.min(area.right, x.getPixelForValue(span[1]));
          if (right - left < 2) {
            const middle = (left + right) / 2;
            left = middle - 1;
            right = middle + 1;
          }
          ctx.fillStyle = 'rgba(90, 90, 90, 0.18)';
          ctx.fillRect(left, area.top, right - left, area.bottom - area.top);
          ctx.fillStyle = '#555555';
          ctx.fillRect(left, area.bottom - 5, right - left, 5);
          chart.$qvtBreaks.push({ left: left, right: right });
        }
        ctx.restore();
      }
    };
  }

  function countAxis(text) {
    return { beginAtZero: true, title: { display: true, text: text }, ticks: { precision: 0 } };
  }
  function rightAxis(text) {
    return Object.assign(countAxis(text), { position: 'right', grid: { drawOnChartArea: false } });
  }
  const common = {
    animation: false,
    responsive: true,
    maintainAspectRatio: false,
    interaction: { mode: 'index', intersect: false },
    layout: { padding: { right: 16, top: 8 } }
  };
  // Line charts show each line's stroke (solid or dashed) in the legend.
  const lineLegend = { labels: { usePointStyle: true, pointStyle: 'line', pointStyleWidth: 36 } };

  // QSOs per clock hour, stacked by band: a bar for every hour of the log (empty hours too), so
  // that no bar is wider than its hour.
  function hourChart(data, time) {
    const hourIndex = new Map(data.hours.map(function (t, h) { return [t, h]; }));
    const everyHour = [];
    for (let t = time.first; t < time.last; t += HOUR) everyHour.push(t);
    new Chart(document.getElementById('chart-hours'), {
      type: 'bar',
      data: {
        datasets: data.bands.map(function (band, i) {
          return {
            label: band,
            backgroundColor: patternOf(band, i),
            borderColor: colourOf(band, i),
            borderWidth: 0,
            data: everyHour.map(function (t) {
              const h = hourIndex.get(t);
              return { x: t + HOUR / 2, y: h === undefined ? 0 : data.hourQsos[i][h] };
            }),
            barPercentage: 1.0, categoryPercentage: 0.92
          };
        })
      },
      options: Object.assign({}, common, {
        scales: {
          x: Object.assign(time.axis(), { stacked: true }),
          y: Object.assign(countAxis('QSOs'), { stacked: true })
        },
        plugins: { tooltip: { filter: function (item) { return item.parsed.y !== 0; }, callbacks: hourTooltip } }
      }),
      plugins: [time.breaks]
    });
  }
  const hourTooltip = {
    title: function (items) {
      if (!items.length) return '';
      const start = items[0].parsed.x - HOUR / 2;
      return timeText(start) + ' to ' + timeText(start + HOUR).slice(11) + ' UTC';
    },
    label: function (item) {
      return item.dataset.label + ': ' + item.parsed.y + (item.parsed.y === 1 ? ' QSO' : ' QSOs');
    },
    footer: function (items) {
      let sum = 0;
      for (const item of items) sum += item.parsed.y;
      return 'all bands: ' + sum + (sum === 1 ? ' QSO' : ' QSOs');
    }
  };

  // Score and multipliers over the contest, each on its own axis; the final figures in the
  // legend.
  function scoreChart(data, time) {
    new Chart(document.getElementById('chart-score'), {
      type: 'line',
      data: {
        datasets: [
          {
            label: 'score (final ' + grouped(data.final.score) + ')', yAxisID: 'y',
            borderColor: '#0072B2', backgroundColor: '#0072B2', pointRadius: 2, clip: false,
            data: data.lineAt.map(function (t, i) { return { x: t, y: data.score[i] }; })
          },
          {
            label: 'multipliers (final ' + grouped(data.final.multipliers) + ')', yAxisID: 'y2',
            borderColor: '#D55E00', backgroundColor: '#D55E00', pointRadius: 2, clip: false,
            borderDash: [6, 3], pointStyle: 'rect',
            data: data.lineAt.map(function (t, i) { return { x: t, y: data.multipliers[i] }; })
          }
        ]
      },
      options: Object.assign({}, common, {
        scales: { x: time.axis(), y: countAxis('score'), y2: rightAxis('multipliers') },
        plugins: { legend: lineLegend, tooltip: { callbacks: { title: pointTitle } } }
      }),
      plugins: [time.breaks]
    });
  }

  // The rolling rates: a gap inside breaks.
  function rateChart(data, time) {
    function rateSeries(label, values, colour, dashed) {
      return {
        label: label, borderColor: colour, backgroundColor: colour, pointRadius: 0,
        pointHitRadius: 4, borderWidth: 2, borderDash: dashed ? [5, 3] : [], spanGaps: false,
        clip: false,
        data: data.rateAt.map(function (t, i) { return { x: t, y: values[i] }; })
      };
    }
    new Chart(document.getElementById('chart-rates'), {
      type: 'line',
      data: {
        datasets: [
          rateSeries('QSOs of the last 60 minutes', data.rate60, '#0072B2', false),
          rateSeries('QSOs of the last 10 minutes, times 6', data.rate10, '#D55E00', true)
        ]
      },
      options: Object.assign({}, common, {
        scales: { x: time.axis(), y: countAxis('QSOs per hour') },
        plugins: { legend: lineLegend, tooltip: { callbacks: { title: pointTitle } } }
      }),
      plugins: [time.breaks]
    });
  }

  // Several logs: each over the hours since its first QSO's clock hour.
  const logColours = ['#0072B2', '#D55E00', '#009E73', '#CC79A7', '#444444', '#8F6A00'];
  const dashes = [[], [6, 3], [2, 2], [8, 3, 2, 3]];
  const sinceAxis = { type: 'linear', min: 0, title: { display: true, text: 'hours since the log\'s start' },
                      ticks: { precision: 0 } };
  function sinceTitle(items) {
    return items.length ? 'hour ' + items[0].parsed.x.toFixed(0) + ' since the start' : '';
  }
  function compareOptions(scales) {
    return Object.assign({}, common, {
      interaction: { mode: 'nearest', intersect: false, axis: 'x' },
      scales: Object.assign({ x: sinceAxis }, scales),
      plugins: { legend: lineLegend, tooltip: { callbacks: { title: sinceTitle } } }
    });
  }
  function byLog(logs, make) {
    return logs.map(function (log, i) {
      return Object.assign({
        label: log.name, borderColor: logColours[i % logColours.length],
        backgroundColor: logColours[i % logColours.length], borderDash: dashes[i % dashes.length],
        pointRadius: 0, pointHitRadius: 4, borderWidth: 2, clip: false
      }, make(log));
    });
  }
  function sinceStart(log, values) {
    return log.lineAt.map(function (t, i) { return { x: (t - log.start) / HOUR, y: values[i] }; });
  }
  // Every clock hour from the log's start: an hour without QSOs is a rate of 0.
  function hourlyQsos(log) {
    const byHour = new Map();
    log.hours.forEach(function (t, h) {
      let sum = 0;
      for (const band of log.hourQsos) sum += band[h];
      byHour.set(t, sum);
    });
    const points = [];
    const end = log.hours.length ? log.hours[log.hours.length - 1] : log.start;
    for (let t = log.start; t <= end; t += HOUR) {
      points.push({ x: (t - log.start) / HOUR + 0.5, y: byHour.get(t) || 0 });
    }
    return points;
  }
  function compareCharts(logs) {
    new Chart(document.getElementById('chart-compare'), {
      type: 'line',
      data: { datasets: byLog(logs, function (log) { return { data: sinceStart(log, log.score) }; }) },
      options: compareOptions({ y: countAxis('score') })
    });
    new Chart(document.getElementById('chart-compare-counts'), {
      type: 'line',
      data: {
        datasets: [].concat(
          byLog(logs, function (log) {
            return { label: log.name + ': QSOs', yAxisID: 'y', data: sinceStart(log, log.qsos) };
          }),
          byLog(logs, function (log) {
            return { label: log.name + ': multipliers', yAxisID: 'y2', pointRadius: 2, pointStyle: 'rect',
                     data: sinceStart(log, log.multipliers) };
          }))
      },
      options: compareOptions({ y: countAxis('QSOs'), y2: rightAxis('multipliers') })
    });
    new Chart(document.getElementById('chart-compare-rate'), {
      type: 'line',
      data: { datasets: byLog(logs, function (log) { return { data: hourlyQsos(log), pointRadius: 1.5 }; }) },
      options: compareOptions({ y: countAxis('QSOs in the clock hour') })
    });
  }

  unfoldForPrint();
  offerCsv();
  const data = QVT_REPORT;
  if (!data || typeof Chart === 'undefined') return;
  for (const section of document.querySelectorAll('section.charts')) section.hidden = false;
  Chart.defaults.font.family = 'system-ui, sans-serif';
  Chart.defaults.color = '#333333';
  const first = data.hours.length ? data.hours[0] : data.start;
  const last = data.hours.length ? data.hours[data.hours.length - 1] + HOUR : first + HOUR;
  const time = {
    first: first, last: last, breaks: breakMarksOf(data.breaks),
    axis: function () { return timeAxisFrom(first, last); }
  };
  hourChart(data, time);
  scoreChart(data, time);
  rateChart(data, time);
  if (QVT_COMPARE.length > 1) compareCharts(QVT_COMPARE);
})();
