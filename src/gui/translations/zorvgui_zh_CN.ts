<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>zorv::gui::MessageBox</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>The statement is under Show Details.</source>
        <translation>语句见“显示细节”。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TCalcWorkspace</name>
    <message>
        <source>script</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>脚本</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>编译</translation>
    </message>
    <message>
        <source>Keep the script in the report and compile it (Ctrl+F9)</source>
        <translation>将脚本保存到报表并编译 (Ctrl+F9)</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Show the script as the report holds it</source>
        <translation>显示报表中保存的脚本</translation>
    </message>
    <message>
        <source>Give the variable its value with Value := ...; read a field of a pipeline as plName[&apos;Field&apos;]. Ctrl+F9 compiles.</source>
        <translation>用 Value := ... 为变量赋值；以 管道名[&apos;字段名&apos;] 读取管道中的字段。按 Ctrl+F9 编译。</translation>
    </message>
    <message>
        <source>(declarations)</source>
        <translation>（声明）</translation>
    </message>
    <message>
        <source>No scripts: place a variable on the design tab to calculate a value.</source>
        <translation>没有脚本：在“设计”页放置一个变量即可计算数值。</translation>
    </message>
    <message>
        <source>%1 calculates the %2 of its field, so this script is not run. Set its CalcType to script to use it.</source>
        <translation>%1 计算其字段的%2，因此不运行此脚本。若要使用脚本，请将其 CalcType 设为“脚本”。</translation>
    </message>
    <message>
        <source>Edit script of %1</source>
        <translation>编辑 %1 的脚本</translation>
    </message>
    <message>
        <source>%1 has no script.</source>
        <translation>%1 没有脚本。</translation>
    </message>
    <message>
        <source>%1 compiled without errors.</source>
        <translation>%1 编译成功，没有错误。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TChartEditor</name>
    <message>
        <source>Chart %1</source>
        <translation>图表 %1</translation>
    </message>
    <message>
        <source>Chart title</source>
        <translation>图表标题</translation>
    </message>
    <message>
        <source>Value axis title</source>
        <translation>数值轴标题</translation>
    </message>
    <message>
        <source>Label axis title</source>
        <translation>标签轴标题</translation>
    </message>
    <message>
        <source>Axis number format</source>
        <translation>坐标轴数字格式</translation>
    </message>
    <message>
        <source>Value label format</source>
        <translation>数值标签格式</translation>
    </message>
    <message>
        <source>&amp;Legend</source>
        <translation>图例(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Value labels</source>
        <translation>数值标签(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Gridlines</source>
        <translation>网格线(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Stacked bars</source>
        <translation>堆积条形(&amp;S)</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>标题(&amp;T)：</translation>
    </message>
    <message>
        <source>Value &amp;axis title:</source>
        <translation>数值轴标题(&amp;A)：</translation>
    </message>
    <message>
        <source>Label a&amp;xis title:</source>
        <translation>标签轴标题(&amp;X)：</translation>
    </message>
    <message>
        <source>Axis &amp;format:</source>
        <translation>坐标轴格式(&amp;F)：</translation>
    </message>
    <message>
        <source>Value label f&amp;ormat:</source>
        <translation>数值标签格式(&amp;O)：</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
    <message>
        <source>A&amp;dd series</source>
        <translation>添加系列(&amp;D)</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>添加系列</translation>
    </message>
    <message>
        <source>Remo&amp;ve series</source>
        <translation>移除系列(&amp;V)</translation>
    </message>
    <message>
        <source>Remove series</source>
        <translation>移除系列</translation>
    </message>
    <message>
        <source>Series kind</source>
        <translation>系列类型</translation>
    </message>
    <message>
        <source>Bars</source>
        <translation>柱形</translation>
    </message>
    <message>
        <source>Horizontal bars</source>
        <translation>条形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>折线</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>散点</translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>Series title</source>
        <translation>系列标题</translation>
    </message>
    <message>
        <source>Label field</source>
        <translation>标签字段</translation>
    </message>
    <message>
        <source>Value field</source>
        <translation>数值字段</translation>
    </message>
    <message>
        <source>Aggregation per label</source>
        <translation>每个标签的汇总方式</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Each row</source>
        <translation>逐行</translation>
    </message>
    <message>
        <source>Points, one label = value per line</source>
        <translation>数据点，每行一个 标签 = 值</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>类型(&amp;K)：</translation>
    </message>
    <message>
        <source>Series t&amp;itle:</source>
        <translation>系列标题(&amp;I)：</translation>
    </message>
    <message>
        <source>La&amp;bel field:</source>
        <translation>标签字段(&amp;B)：</translation>
    </message>
    <message>
        <source>Val&amp;ue field:</source>
        <translation>数值字段(&amp;U)：</translation>
    </message>
    <message>
        <source>A&amp;ggregation:</source>
        <translation>汇总方式(&amp;G)：</translation>
    </message>
    <message>
        <source>&amp;Points (label = value):</source>
        <translation>数据点(&amp;P)（标签 = 值）：</translation>
    </message>
    <message>
        <source>Chart preview</source>
        <translation>图表预览</translation>
    </message>
    <message>
        <source>Series %1</source>
        <translation>系列 %1</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TComponentPalette</name>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Rich Text</source>
        <translation>富文本</translation>
    </message>
    <message>
        <source>System Variable</source>
        <translation>系统变量</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>条形码</translation>
    </message>
    <message>
        <source>Check Box</source>
        <translation>复选框</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Subreport</source>
        <translation>子报表</translation>
    </message>
    <message>
        <source>Crosstab</source>
        <translation>交叉表</translation>
    </message>
    <message>
        <source>DB Text</source>
        <translation>数据文本</translation>
    </message>
    <message>
        <source>DB Memo</source>
        <translation>数据备注</translation>
    </message>
    <message>
        <source>DB Rich Text</source>
        <translation>数据富文本</translation>
    </message>
    <message>
        <source>DB Calc</source>
        <translation>数据计算</translation>
    </message>
    <message>
        <source>DB Image</source>
        <translation>数据图像</translation>
    </message>
    <message>
        <source>DB Barcode</source>
        <translation>数据条形码</translation>
    </message>
    <message>
        <source>DB Check Box</source>
        <translation>数据复选框</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>DB Chart</source>
        <translation>数据图表</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>组件</translation>
    </message>
    <message>
        <source>Pointer</source>
        <translation>指针</translation>
    </message>
    <message>
        <source>Select, move and resize</source>
        <translation>选择、移动和调整大小</translation>
    </message>
    <message>
        <source>%1: click in a band, or drag its rectangle</source>
        <translation>%1：在区段中单击，或拖出其矩形</translation>
    </message>
    <message>
        <source>%1: the report engine cannot draw this kind yet</source>
        <translation>%1：报表引擎暂不能绘制此类组件</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TCrossTabEditor</name>
    <message>
        <source>Crosstab %1</source>
        <translation>交叉表 %1</translation>
    </message>
    <message>
        <source>Row dimensions</source>
        <translation>行维度</translation>
    </message>
    <message>
        <source>Column dimensions</source>
        <translation>列维度</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Add &amp;row</source>
        <translation>添加行(&amp;R)</translation>
    </message>
    <message>
        <source>Add a row dimension</source>
        <translation>添加行维度</translation>
    </message>
    <message>
        <source>Add &amp;column</source>
        <translation>添加列(&amp;C)</translation>
    </message>
    <message>
        <source>Add a column dimension</source>
        <translation>添加列维度</translation>
    </message>
    <message>
        <source>Add v&amp;alue</source>
        <translation>添加值(&amp;A)</translation>
    </message>
    <message>
        <source>Add a value</source>
        <translation>添加值</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>移除(&amp;M)</translation>
    </message>
    <message>
        <source>Remove the chosen dimension or value</source>
        <translation>移除所选的维度或值</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>上移(&amp;U)</translation>
    </message>
    <message>
        <source>Move the chosen dimension earlier</source>
        <translation>将所选维度前移</translation>
    </message>
    <message>
        <source>Do&amp;wn</source>
        <translation>下移(&amp;W)</translation>
    </message>
    <message>
        <source>Move the chosen dimension later</source>
        <translation>将所选维度后移</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Date grouping</source>
        <translation>日期分组</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Quarter</source>
        <translation>季度</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>升序</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>By value, ascending</source>
        <translation>按值升序</translation>
    </message>
    <message>
        <source>By value, descending</source>
        <translation>按值降序</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Distinct count</source>
        <translation>不重复计数</translation>
    </message>
    <message>
        <source>Display format</source>
        <translation>显示格式</translation>
    </message>
    <message>
        <source>Row &amp;totals</source>
        <translation>行合计(&amp;T)</translation>
    </message>
    <message>
        <source>Colum&amp;n totals</source>
        <translation>列合计(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Grand total</source>
        <translation>总计(&amp;G)</translation>
    </message>
    <message>
        <source>Caption of the totals</source>
        <translation>合计的标题</translation>
    </message>
    <message>
        <source>Crosstab preview</source>
        <translation>交叉表预览</translation>
    </message>
    <message>
        <source>&amp;Field:</source>
        <translation>字段(&amp;F)：</translation>
    </message>
    <message>
        <source>Ca&amp;ption:</source>
        <translation>标题(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Date grouping:</source>
        <translation>日期分组(&amp;D)：</translation>
    </message>
    <message>
        <source>&amp;Order:</source>
        <translation>排序(&amp;O)：</translation>
    </message>
    <message>
        <source>Ca&amp;lculation:</source>
        <translation>计算(&amp;L)：</translation>
    </message>
    <message>
        <source>Display &amp;format:</source>
        <translation>显示格式(&amp;F)：</translation>
    </message>
    <message>
        <source>Total capt&amp;ion:</source>
        <translation>合计标题(&amp;I)：</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataColumnPicker</name>
    <message>
        <source>Available fields</source>
        <translation>可用字段</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Tick a column for %1.</source>
        <translation>勾选一列以%1。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataQueryBuilder</name>
    <message>
        <source>inner join</source>
        <translation>内连接</translation>
    </message>
    <message>
        <source>left outer join</source>
        <translation>左外连接</translation>
    </message>
    <message>
        <source>right outer join</source>
        <translation>右外连接</translation>
    </message>
    <message>
        <source>full outer join</source>
        <translation>全外连接</translation>
    </message>
    <message>
        <source>The SQL is written by hand: the builder&apos;s choices are not used, and a host&apos;s condition is not merged into this text.</source>
        <translation>SQL 为手工编写：不使用生成器中的选择，宿主程序的条件也不会合并到此文本中。</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>表</translation>
    </message>
    <message>
        <source>Selected fields</source>
        <translation>已选字段</translation>
    </message>
    <message>
        <source>Distinct rows only</source>
        <translation>仅不重复的行</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>count</source>
        <translation>计数</translation>
    </message>
    <message>
        <source>average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Calculation of the selected field:</source>
        <translation>所选字段的计算：</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Sort order</source>
        <translation>排序顺序</translation>
    </message>
    <message>
        <source>descending</source>
        <translation>降序</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>分组依据</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>SQL</source>
        <translation>SQL</translation>
    </message>
    <message>
        <source>Remove field</source>
        <translation>移除字段</translation>
    </message>
    <message>
        <source>Move field</source>
        <translation>移动字段</translation>
    </message>
    <message>
        <source>Calculate field</source>
        <translation>计算字段</translation>
    </message>
    <message>
        <source>Distinct rows</source>
        <translation>不重复的行</translation>
    </message>
    <message>
        <source>Add sort field</source>
        <translation>添加排序字段</translation>
    </message>
    <message>
        <source>Remove sort field</source>
        <translation>移除排序字段</translation>
    </message>
    <message>
        <source>Move sort field</source>
        <translation>移动排序字段</translation>
    </message>
    <message>
        <source>Sort descending</source>
        <translation>降序排序</translation>
    </message>
    <message>
        <source>Sort ascending</source>
        <translation>升序排序</translation>
    </message>
    <message>
        <source>Add group field</source>
        <translation>添加分组字段</translation>
    </message>
    <message>
        <source>Remove group field</source>
        <translation>移除分组字段</translation>
    </message>
    <message>
        <source>Move group field</source>
        <translation>移动分组字段</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表</translation>
    </message>
    <message>
        <source>In the database</source>
        <translation>数据库中的名称</translation>
    </message>
    <message>
        <source>Add table</source>
        <translation>添加表</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>别名</translation>
    </message>
    <message>
        <source>Joined by</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Remove table</source>
        <translation>移除表</translation>
    </message>
    <message>
        <source>Join of the selected table</source>
        <translation>所选表的连接</translation>
    </message>
    <message>
        <source>own_field = other_field, ...</source>
        <translation>本表字段 = 他表字段, ...</translation>
    </message>
    <message>
        <source>Set join</source>
        <translation>设置连接</translation>
    </message>
    <message>
        <source>Joins to</source>
        <translation>连接到</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>On fields</source>
        <translation>连接字段</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>字段</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>and</source>
        <translation>并且</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或者</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Replace selected</source>
        <translation>替换所选</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>移除所选</translation>
    </message>
    <message>
        <source>Values are passed to the database as parameters. Between takes two values and in list one or more, separated by &apos;;&apos;.</source>
        <translation>值以参数形式传给数据库。“介于”需要两个值，“在列表中”需要一个或多个值，以“;”分隔。</translation>
    </message>
    <message>
        <source>Remove criterion</source>
        <translation>移除条件</translation>
    </message>
    <message>
        <source>Edit SQL as text</source>
        <translation>以文本编辑 SQL</translation>
    </message>
    <message>
        <source>Apply text</source>
        <translation>应用文本</translation>
    </message>
    <message>
        <source>Build SQL visually</source>
        <translation>可视化生成 SQL</translation>
    </message>
    <message>
        <source>Edit SQL</source>
        <translation>编辑 SQL</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Run the query and show its first %1 rows</source>
        <translation>运行查询并显示前 %1 行</translation>
    </message>
    <message>
        <source>No data view: make one with New.</source>
        <translation>没有数据视图：请用“新建”创建一个。</translation>
    </message>
    <message>
        <source>%1   ·   pipeline %2   ·   database %3</source>
        <translation>%1   ·   管道 %2   ·   数据库 %3</translation>
    </message>
    <message>
        <source>(no join: choose one below)</source>
        <translation>（未连接：请在下方选择）</translation>
    </message>
    <message>
        <source>%1 %2 on %3</source>
        <translation>%1 %2 于 %3</translation>
    </message>
    <message>
        <source>  (descending)</source>
        <translation>  （降序）</translation>
    </message>
    <message>
        <source>value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>yyyy-mm-dd</source>
        <translation>年-月-日，如 2024-01-31</translation>
    </message>
    <message>
        <source>hh:mm:ss</source>
        <translation>时:分:秒，如 13:45:00</translation>
    </message>
    <message>
        <source>True or False</source>
        <translation>真或假</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>pattern, % for any text</source>
        <translation>模式，% 代表任意文本</translation>
    </message>
    <message>
        <source>low; high</source>
        <translation>下限; 上限</translation>
    </message>
    <message>
        <source>The designer&apos;s data settings do not allow editing SQL</source>
        <translation>设计器的数据设置不允许编辑 SQL</translation>
    </message>
    <message>
        <source>Written by hand.</source>
        <translation>手工编写。</translation>
    </message>
    <message>
        <source>No parameters.</source>
        <translation>没有参数。</translation>
    </message>
    <message>
        <source>Parameters: %1</source>
        <translation>参数：%1</translation>
    </message>
    <message>
        <source>Choose how %1 joins the tables before it (Tables page).</source>
        <translation>请选择 %1 与其前面各表的连接方式（“表”页）。</translation>
    </message>
    <message>
        <source>Add field</source>
        <translation>添加字段</translation>
    </message>
    <message>
        <source>Choose the field the criterion tests.</source>
        <translation>请选择条件要检验的字段。</translation>
    </message>
    <message>
        <source>Between takes two values: low; high.</source>
        <translation>“介于”需要两个值：下限; 上限。</translation>
    </message>
    <message>
        <source>Give at least one value.</source>
        <translation>请至少给出一个值。</translation>
    </message>
    <message>
        <source>Change criterion</source>
        <translation>修改条件</translation>
    </message>
    <message>
        <source>Add criterion</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Write each join as own_field = other_field: %1</source>
        <translation>每个连接请写成 本表字段 = 他表字段：%1</translation>
    </message>
    <message>
        <source>Join %1</source>
        <translation>连接 %1</translation>
    </message>
    <message>
        <source>(null)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>The first %1 rows.</source>
        <translation>前 %1 行。</translation>
    </message>
    <message>
        <source>%1 row(s).</source>
        <translation>%1 行。</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDataWorkspace</name>
    <message>
        <source>Data views</source>
        <translation>数据视图</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>A new query data view with a pipeline of its own</source>
        <translation>新建一个带有自己管道的查询数据视图</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Tables from the data dictionary (%1 tables).</source>
        <translation>来自数据字典的表（%1 个）。</translation>
    </message>
    <message>
        <source>Tables of the database %1.</source>
        <translation>数据库 %1 中的表。</translation>
    </message>
    <message>
        <source>Pipeline %1</source>
        <translation>管道 %1</translation>
    </message>
    <message>
        <source>New data view</source>
        <translation>新建数据视图</translation>
    </message>
    <message>
        <source>Delete data view</source>
        <translation>删除数据视图</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDesignCanvas</name>
    <message>
        <source>Group header</source>
        <translation>组页眉</translation>
    </message>
    <message>
        <source>Group footer</source>
        <translation>组页脚</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>页眉</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>明细</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>页脚</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>汇总</translation>
    </message>
    <message>
        <source>Page style</source>
        <translation>页面样式</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Band height</source>
        <translation>区段高度</translation>
    </message>
    <message>
        <source>Place %1</source>
        <translation>放置%1</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TDesignerWindow</name>
    <message>
        <source>The report has changed. Save the changes?</source>
        <translation>报表已更改。是否保存更改？</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>撤销%1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>重做%1</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Lefts</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Centres</source>
        <translation>水平居中</translation>
    </message>
    <message>
        <source>Rights</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Tops</source>
        <translation>顶端对齐</translation>
    </message>
    <message>
        <source>Middles</source>
        <translation>垂直居中</translation>
    </message>
    <message>
        <source>Bottoms</source>
        <translation>底端对齐</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Align %1 with the first selected</source>
        <translation>与第一个所选组件%1</translation>
    </message>
    <message>
        <source>Same width</source>
        <translation>相同宽度</translation>
    </message>
    <message>
        <source>Same height</source>
        <translation>相同高度</translation>
    </message>
    <message>
        <source>To front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Bring to front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>To back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>对齐网格</translation>
    </message>
    <message>
        <source>%1 components selected</source>
        <translation>已选择 %1 个组件</translation>
    </message>
    <message>
        <source>Edit chart or crosstab</source>
        <translation>编辑图表或交叉表</translation>
    </message>
    <message>
        <source>Edit chart</source>
        <translation>编辑图表</translation>
    </message>
    <message>
        <source>Edit crosstab</source>
        <translation>编辑交叉表</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TExplorerWindow</name>
    <message>
        <source>Explorer</source>
        <translation>浏览器</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TObjectInspector</name>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translation>设置 %1</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source> in</source>
        <translation> 英寸</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPageSetupDialog</name>
    <message>
        <source>Page setup of %1</source>
        <translation>%1 的页面设置</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>纸张</translation>
    </message>
    <message>
        <source>%1 (%2 x %3 mm)</source>
        <translation>%1 (%2 x %3 mm)</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>自定义尺寸</translation>
    </message>
    <message>
        <source>Paper width</source>
        <translation>纸张宽度</translation>
    </message>
    <message>
        <source>Paper height</source>
        <translation>纸张高度</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>纵向(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>横向(&amp;L)</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>左边距</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>上边距</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>右边距</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>下边距</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>纸张(&amp;A)：</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>宽度(&amp;W)：</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>高度(&amp;H)：</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>L&amp;eft:</source>
        <translation>左(&amp;E)：</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>上(&amp;T)：</translation>
    </message>
    <message>
        <source>&amp;Right:</source>
        <translation>右(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Bottom:</source>
        <translation>下(&amp;B)：</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>边距</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPageThumbnails</name>
    <message>
        <source>Page %1</source>
        <translation>第 %1 页</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPreviewFindBar</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find bar</source>
        <translation>查找栏</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>要查找的文本</translation>
    </message>
    <message>
        <source>Text to find: Enter finds the next, Esc closes the bar</source>
        <translation>要查找的文本：回车查找下一个，Esc 关闭查找栏</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>查找结果</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPreviewWindow</name>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>PDF 文档</translation>
    </message>
    <message>
        <source>PNG pictures</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>XLSX workbook</source>
        <translation>XLSX 工作簿</translation>
    </message>
    <message>
        <source>CSV values</source>
        <translation>CSV 数据</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>HTML 网页</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Stop laying out the report and keep the pages made so far</source>
        <translation>停止排版报表，保留已生成的页面</translation>
    </message>
    <message>
        <source>Actual size (100 %)</source>
        <translation>实际大小 (100 %)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>菜单栏</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>Preview toolbar</source>
        <translation>预览工具栏</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Zoom: choose one or type a percentage</source>
        <translation>缩放：选择一项或输入百分比</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>页码</translation>
    </message>
    <message>
        <source>Page number: type one and press Enter</source>
        <translation>页码：输入后按回车</translation>
    </message>
    <message>
        <source>Page count</source>
        <translation>页数</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>查找...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>No page holds &quot;%1&quot;</source>
        <translation>没有页面包含“%1”</translation>
    </message>
    <message>
        <source>Page %1: hit %2 of %3</source>
        <translation>第 %1 页：第 %2 处，共 %3 处</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>页面</translation>
    </message>
    <message>
        <source>Page thumbnails</source>
        <translation>页面缩略图</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>页面设置...</translation>
    </message>
</context>
<context>
    <name>zorv::gui::TPrintDialogWindow</name>
    <message>
        <source>First page to print</source>
        <translation>打印的第一页</translation>
    </message>
    <message>
        <source>Last page to print</source>
        <translation>打印的最后一页</translation>
    </message>
    <message>
        <source>No printer is set up on this computer, so the report cannot be printed from here. Add a printer in the system&apos;s printer settings and open this dialog again, or close it and save the report as a PDF file with Save as in the preview.</source>
        <translation>这台计算机上没有设置打印机，因此无法从这里打印报表。请在系统的打印机设置中添加打印机后重新打开此对话框，或者关闭它，在预览中用“另存为”将报表保存为 PDF 文件。</translation>
    </message>
    <message>
        <source>No printer</source>
        <translation>没有打印机</translation>
    </message>
    <message>
        <source>(no printer)</source>
        <translation>（没有打印机）</translation>
    </message>
</context>
</TS>
