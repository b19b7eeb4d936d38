// Draws the report's charts from the figures the page carries (QVT_REPORT, written by
// qvt-host). Times are seconds since 1970 UTC; every label shows UTC.
(function () {
  'use strict';
  const data = QVT_REPORT;
  const HOUR = 3600;
  const bandColours = {
    '80m': '#8c564b', '40m': '#1f77b4', '20m': '#2ca02c', '15m': '#ff7f0e', '10m': '#d62728'
  };
  const spareColours = ['#9467bd', '#17becf', '#bcbd22', '#7f7f7f', '#e377c2'];

  function colourOf(band, i) {
    return bandColours[band] || spareColours[i % spareColours.length];
  }
  function pad(n) { return (n < 10 ? '0' : '') + n; }
  function timeText(t) {
    const d = new Date(t * 1000);
    return d.getUTCFullYear() + '-' + pad(d.getUTCMonth() + 1) + '-' + pad(d.getUTCDate()) +
        ' ' + pad(d.getUTCHours()) + ':' + pad(d.getUTCMinutes());
  }
  function tickText(t) {
    const d = new Date(t * 1000);
    return pad(d.getUTCDate()) + '.' + pad(d.getUTCMonth() + 1) + ' ' + pad(d.getUTCHours()) + 'h';
  }

  // The time axis of every chart: from the first result request to the last, ticks on whole
  // hours, a step that keeps about a dozen of them.
  const first = data.samples.length ? data.samples[0] : 0;
  const last = data.samples.length > 1 ? data.samples[data.samples.length - 1] : first + HOUR;
  function timeAxis() {
    return {
      type: 'linear', min: first, max: last,
      title: { display: true, text: 'UTC' },
      afterBuildTicks: function (axis) {
        const steps = [1, 2, 3, 6, 12, 24, 48, 96, 168, 336, 720];
        let step = Math.ceil((last - first) / (14 * HOUR));  // beyond a month: any whole hours
        for (const s of steps) {
          if ((last - first) / (s * HOUR) <= 14) { step = s; break; }
        }
        const ticks = [];
        for (let t = Math.ceil(first / (step * HOUR)) * step * HOUR; t <= last; t += step * HOUR) {
          ticks.push({ value: t });
        }
        axis.ticks = ticks;
      },
      ticks: { callback: function (value) { return tickText(value); }, maxRotation: 0 }
    };
  }

  // Breaks: a shaded span over the plot and a bar on the time axis.
  const breakMarks = {
    id: 'qvtBreaks',
    beforeDatasetsDraw: function (chart) {
      const area = chart.chartArea;
      const x = chart.scales.x;
      const ctx = chart.ctx;
      ctx.save();
      for (const span of data.breaks) {
        const left = Math.max(area.left, x.getPixelForValue(span[0]));
        const right = Math.min(area.right, x.getPixelForValue(span[1]));
        if (right <= left) continue;
        ctx.fillStyle = 'rgba(120, 120, 120, 0.15)';
        ctx.fillRect(left, area.top, right - left, area.bottom - area.top);
        ctx.fillStyle = '#e08000';
        ctx.fillRect(left, area.bottom - 5, Math.max(2, right - left), 5);
      }
      ctx.restore();
    }
  };

  // The final figure written beside the last point of each line.
  const finalFigures = {
    id: 'qvtFinalFigures',
    afterDatasetsDraw: function (chart) {
      const ctx = chart.ctx;
      ctx.save();
      ctx.font = 'bold 12px system-ui, sans-serif';
      ctx.textAlign = 'right';
      const labels = [];
      chart.data.datasets.forEach(function (dataset, i) {
        const meta = chart.getDatasetMeta(i);
        if (meta.hidden || !meta.data.length) return;
        const point = meta.data[meta.data.length - 1];
        labels.push({ x: point.x - 6, y: point.y - 8, colour: dataset.borderColor,
                      text: dataset.data[dataset.data.length - 1].y.toLocaleString('en-US') });
      });
      // Lines that end close together get their labels one above the other.
      labels.sort(function (a, b) { return a.y - b.y; });
      for (let i = 1; i < labels.length; i++) {
        labels[i].y = Math.max(labels[i].y, labels[i - 1].y + 15);
      }
      ctx.strokeStyle = '#ffffff';
      ctx.lineWidth = 4;
      for (const label of labels) {
        ctx.strokeText(label.text, label.x, label.y);  // a halo over lines and grid
        ctx.fillStyle = label.colour;
        ctx.fillText(label.text, label.x, label.y);
      }
      ctx.restore();
    }
  };

  function titleOfPoint(items) {
    return items.length ? timeText(items[0].parsed.x) + ' UTC' : '';
  }
  const common = {
    animation: false,
    responsive: true,
    maintainAspectRatio: false,
    interaction: { mode: 'index', intersect: false },
    plugins: { tooltip: { callbacks: { title: titleOfPoint } } }
  };
  Chart.defaults.font.family = 'system-ui, sans-serif';

  // QSOs per clock hour, stacked by band.
  new Chart(document.getElementById('chart-hours'), {
    type: 'bar',
    data: {
      datasets: data.bands.map(function (band, i) {
        return {
          label: band,
          backgroundColor: colourOf(band, i),
          data: data.hours.map(function (t, h) {
            return { x: t + HOUR / 2, y: data.hourQsos[i][h] };
          }),
          barPercentage: 1.0, categoryPercentage: 0.9
        };
      })
    },
    options: Object.assign({}, common, {
      scales: {
        x: Object.assign(timeAxis(), { stacked: true, offset: false }),
        y: { stacked: true, beginAtZero: true, title: { display: true, text: 'QSOs' } }
      },
      plugins: {
        tooltip: {
          callbacks: {
            title: function (items) {
              if (!items.length) return '';
              const start = items[0].parsed.x - HOUR / 2;
              return timeText(start) + ' to ' + timeText(start + HOUR).slice(11) + ' UTC';
            },
            footer: function (items) {
              let sum = 0;
              for (const item of items) sum += item.parsed.y;
              return 'all bands: ' + sum;
            }
          }
        }
      }
    }),
    plugins: [breakMarks]
  });

  // Score and multipliers over the contest, each on its own axis.
  new Chart(document.getElementById('chart-score'), {
    type: 'line',
    data: {
      datasets: [
        {
          label: 'score (final ' + data.final.score + ')', yAxisID: 'y', borderColor: '#1f77b4',
          backgroundColor: '#1f77b4', pointRadius: 2,
          data: data.lineAt.map(function (t, i) { return { x: t, y: data.score[i] }; })
        },
        {
          label: 'multipliers (final ' + data.final.multipliers + ')', yAxisID: 'y2',
          borderColor: '#d62728', backgroundColor: '#d62728', pointRadius: 2,
          data: data.lineAt.map(function (t, i) { return { x: t, y: data.multipliers[i] }; })
        }
      ]
    },
    options: Object.assign({}, common, {
      layout: { padding: { top: 18 } },
      scales: {
        x: timeAxis(),
        y: { beginAtZero: true, title: { display: true, text: 'score' } },
        y2: {
          beginAtZero: true, position: 'right', grid: { drawOnChartArea: false },
          title: { display: true, text: 'multipliers' }
        }
      }
    }),
    plugins: [breakMarks, finalFigures]
  });

  // The rates as the result text gave them at each request (the points rates start hidden).
  function rateSeries(label, values, colour, dashed, hidden) {
    // Requests more than an hour apart have hours without QSOs between them: a gap, not a line.
    const points = [];
    data.samples.forEach(function (t, i) {
      if (i > 0 && t - data.samples[i - 1] > HOUR) {
        points.push({ x: data.samples[i - 1] + HOUR, y: null });
      }
      points.push({ x: t, y: values[i] });
    });
    return {
      label: label, borderColor: colour, backgroundColor: colour, pointRadius: 2, hidden: hidden,
      borderDash: dashed ? [6, 4] : [], spanGaps: false,
      data: points
    };
  }
  new Chart(document.getElementById('chart-rates'), {
    type: 'line',
    data: {
      datasets: [
        rateSeries('QSOs of the last 60 minutes', data.rate60, '#2ca02c', false, false),
        rateSeries('QSOs of the last 10 minutes, per hour', data.rate10, '#9467bd', false, false),
        rateSeries('points of the last 60 minutes', data.pointRate60, '#2ca02c', true, true),
        rateSeries('points of the last 10 minutes, per hour', data.pointRate10, '#9467bd', true,
                   true)
      ]
    },
    options: Object.assign({}, common, {
      scales: {
        x: timeAxis(),
        y: { beginAtZero: true, title: { display: true, text: 'per hour' } }
      }
    }),
    plugins: [breakMarks]
  });
})();
